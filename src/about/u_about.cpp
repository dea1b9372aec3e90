/*
 * Builds and runs the about window: a frameless window of fixed size with an English and a Turkish
 * page, both made by the same build methods from a table of texts and positions. The constructor
 * reads the memo texts from the compiled-in resources and creates the controls, but leaves names,
 * version and links empty. When the hidden window is shown, setVisible centres it and calls
 * FormShow, which completes the shared aboutInfo and writes it into both pages. The link handlers
 * read the same aboutInfo at the moment of the click. Callers therefore set aboutInfo before they
 * show the window.
 */
#include "u_about.h"

#include "conversions.h"
#include "widgetstyle.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <qdrawutil.h>

#include <algorithm>
#include <functional>

// Shared by the whole window. The labels are copies taken in FormShow while the link handlers read
// it directly, so a change made while the window is shown alters where a link leads before it
// alters the text.
AboutInfo aboutInfo;
// Starts false, so FormCloseQuery refuses a close event until SpeedButton1Click has set it.
bool AllowClose = false;

// Resources of a static library are registered by hand; the macro must stand
// outside any namespace.
static void initAboutResources()
{
    // The argument is the name the resource collection was compiled under, so the two have to
    // change together.
    Q_INIT_RESOURCE(about);
}

namespace {

// Called by everything here that starts reading ":/about" paths, the constructor and memoLines,
// since either may run first.
void ensureAboutResources()
{
    // The initialiser of a local static runs once, which makes repeated calls cheap. The comma
    // operator discards the void call and yields true, so there is a value to initialise with.
    static const bool registered = (initAboutResources(), true);
    Q_UNUSED(registered);
}

// These are TColor values, not QRgb: they go through toQColor before they enter a palette.
constexpr TColor windowColor = 0xFEF5F3;
constexpr TColor turkishPanelColor = 0xFEE1E0;
constexpr TColor memoColor = 0xEFEFEF;

// The memos ask for Verdana in fixed pitch. Windows' font mapper weighs the
// pitch above the name and so showed a fixed-pitch face; fontconfig keeps the
// name, so the fixed-pitch face is asked for by name when Verdana is not one.
QFont memoFont()
{
    QFont font = pixelFont(QStringLiteral("Verdana"), 11, true);
    font.setFixedPitch(true);
    // QFontInfo describes the font the request resolved to; QFont::fixedPitch would merely return
    // the flag just set.
    if (!QFontInfo(font).fixedPitch())
        font.setFamilies({QStringLiteral("Courier New")});
    return font;
}

// Sets the Window role, which is what a plain widget or frame is filled with. A text edit paints
// its text area with Base instead, so buildInnerTabs sets the memo colours itself.
void setBackground(QWidget *widget, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    widget->setPalette(palette);
    // Without this a child widget does not fill its own background, and the parent would show
    // through in place of the colour.
    widget->setAutoFillBackground(true);
}

// Creates a label owned by its parent and sized to its text. A label added with empty text has no
// useful size yet; showValues measures it again once the text is known.
QLabel *addLabel(QWidget *parent, const QString &text, QPoint at, const QFont &font,
                 TColor color = Colors::clBlack)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setWindowTextColor(label, color);
    label->move(at);
    // Has to follow setFont, because the size is measured with the font in force at this moment.
    // No layout will correct it later.
    label->adjustSize();
    return label;
}

// This desktop's fonts can run wider than those the pages were laid out
// with: a text that follows another on its line starts no sooner than a space
// after it.
int after(const QLabel *lead, int designX)
{
    // A lead that already ends in a space, such as "e-mail : ", gets no second one, so the gap is
    // one space either way.
    QString text = lead->text();
    if (!text.endsWith(u' '))
        text += u' ';
    // The designed position is a minimum. With the lead at 240 and designX 280, a text 36 pixels
    // wide with its space ends at 276 and 280 stands; one 44 pixels wide moves the follower to
    // 284.
    return std::max(designX, lead->x() + lead->fontMetrics().horizontalAdvance(text));
}

// A label that runs a handler when clicked, as the links of the pages do.
class LinkLabel : public QLabel
{
public:
    // The handler must not be empty: mouseReleaseEvent calls it unchecked, and calling an empty
    // std::function throws.
    LinkLabel(QWidget *parent, std::function<void()> onClick)
        : QLabel(parent)
        , m_onClick(std::move(onClick))
    {}

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release, not on press, and checks the position because the release also arrives
        // here after the pointer has left the label. Dragging off before letting go thus cancels
        // the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

// One copy of a link: bold Times New Roman 15 px, a pointing hand.
QLabel *addLinkCopy(QWidget *parent, const QString &name, QPoint at, TColor color,
                    const std::function<void()> &onClick)
{
    // Created without text, so its size is meaningless until showValues sets the address and
    // adjusts it.
    auto *label = new LinkLabel(parent, onClick);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(pixelFont(QStringLiteral("Times New Roman"), 15, true));
    setWindowTextColor(label, color);
    label->setCursor(Qt::PointingHandCursor);
    label->move(at);
    return label;
}

// A link pair: the same text twice, blue over black one pixel down and to
// the right, which gives it a shadow.
std::array<QLabel *, 2> addLinkPair(QWidget *parent, const QString &blueName,
                                    const QString &blackName, QPoint blueAt,
                                    const std::function<void()> &onClick)
{
    // Both copies get the handler, as the strip of black that shows beside the blue is part of the
    // link too.
    QLabel *blue = addLinkCopy(parent, blueName, blueAt, Colors::clBlue, onClick);
    QLabel *black = addLinkCopy(parent, blackName, blueAt + QPoint(1, 1), Colors::clBlack, onClick);
    // The black copy was created later and would otherwise lie on top of the blue.
    blue->raise();
    // Blue is index 0 and black index 1. The callers store the pair in this order, and showValues
    // counts on index 1 being the copy that reaches further right.
    return {blue, black};
}

// A panel with lowered outer and inner bevels, two pixels each, one pixel
// apart.
class BevelPanel : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        // Opened after QFrame::paintEvent has returned, since a widget can have just one active
        // painter at a time.
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), true, bevelWidth);
        qDrawShadePanel(&painter, rect().adjusted(inset, inset, -inset, -inset), palette(), true,
                        bevelWidth);
    }

private:
    static constexpr int bevelWidth = 2;
    // The outer bevel covers pixels 0 and 1, pixel 2 stays free, and the inner bevel starts at
    // pixel 3.
    static constexpr int inset = bevelWidth + 1;
};

// Through Qt's SVG image plugin, so the SVG code is loaded when the window is
// made and not at every start of the program.
QPixmap svgPixmap(const QString &resource, QSize size)
{
    QImageReader reader(resource);
    // Set before reading, so the drawing is rendered at the wanted size instead of being scaled as
    // a bitmap afterwards.
    reader.setScaledSize(size);
    // If the resource cannot be read the image is null and so is the pixmap: the icon or banner
    // stays blank and the window still opens.
    return QPixmap::fromImage(reader.read());
}

// The memo's numeric value picks the file name, so AboutMemo must stay numbered from 0 in the
// order of the names. Value 1 in English, for example, gives ":/about/texts/workareas_en.txt".
QString memoResource(AboutMemo memo, AboutLanguage language)
{
    static const std::array<QString, 3> names = {
        QStringLiteral("profile"), QStringLiteral("workareas"), QStringLiteral("projects")};
    return QStringLiteral(":/about/texts/%1_%2.txt")
        .arg(names[static_cast<size_t>(memo)],
             language == AboutLanguage::English ? QStringLiteral("en") : QStringLiteral("tr"));
}

// Ends the object names of controls that exist on both pages, so a lookup by name can tell them
// apart.
QString suffix(AboutLanguage language)
{
    return language == AboutLanguage::English ? QStringLiteral("_en") : QStringLiteral("_tr");
}

// The constructor uses these values as indexes into the stored texts, so a further memo needs
// larger arrays, a resource name, an object name and a caption as well.
constexpr std::array<AboutMemo, 3> allMemos = {AboutMemo::CompanyProfile, AboutMemo::WorkAreas,
                                               AboutMemo::Projects};

} // namespace

QString makerWebAddress()
{
    return QStringLiteral("https://www.velto.example/");
}

QString makerEmailAddress()
{
    return QStringLiteral("info@velto.example");
}

// Fills empty fields in place and leaves set ones alone, so running it at each showing does no
// harm. The order matters: the English company values come first because the Turkish ones fall
// back on them. With both web fields empty, the English one takes the maker's address and the
// Turkish one then copies it. An empty English product name or e-mail has no fallback and stays
// empty.
void fillEmptyValues(AboutInfo &info)
{
    const auto fill = [](QString &value, const QString &fallback) {
        if (value.isEmpty())
            value = fallback;
    };
    fill(info.InfoCompanyEmail_en, makerEmailAddress());
    fill(info.InfoCompanyWeb_en, makerWebAddress());
    fill(info.InfoProductName_tr, info.InfoProductName_en);
    fill(info.InfoProductEmail_tr, info.InfoProductEmail_en);
    fill(info.InfoCompanyWeb_tr, info.InfoCompanyWeb_en);
    fill(info.InfoCompanyEmail_tr, info.InfoCompanyEmail_en);
}

QUrl mailToUrl(const QString &address)
{
    return QUrl(QStringLiteral("mailto:") + address);
}

// Adds no scheme, unlike mailToUrl, so the web addresses in aboutInfo have to bring their own.
QUrl linkUrl(const QString &address)
{
    return QUrl(address);
}

// The result of openUrl is dropped: if no program takes the address, the window does not report
// it.
void OpenMailTo(const QString &address)
{
    QDesktopServices::openUrl(mailToUrl(address));
}

void OpenLink(const QString &address)
{
    QDesktopServices::openUrl(linkUrl(address));
}

// Returns an empty list if the resource cannot be opened, which leaves the memo blank.
QStringList memoLines(AboutMemo memo, AboutLanguage language)
{
    ensureAboutResources();
    QFile file(memoResource(memo, language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A text "a\nb\n" splits into "a", "b" and an empty string, and the last is dropped below.
    // Just one is removed, so a deliberate blank line at the end survives. An empty file gives an
    // empty list.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // The text file's last line end opens no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Creates all controls once; later showings only rewrite their contents. Everything is placed by
// fixed coordinates, without layouts, which is why labels are sized by hand.
Tfrm_about::Tfrm_about(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    ensureAboutResources();
    setObjectName(QStringLiteral("frm_about"));
    setWindowTitle(QStringLiteral("Velto"));
    // Nothing inside follows a resize, and setVisible uses this size to centre the window.
    setFixedSize(650, 501);
    setBackground(this, windowColor);

    // Read once and kept, so FormShow can refill the memos without opening the resources again.
    for (const AboutMemo memo : allMemos) {
        const auto index = static_cast<size_t>(memo);
        m_memoTexts_en[index] = memoLines(memo, AboutLanguage::English).join(u'\n');
        m_memoTexts_tr[index] = memoLines(memo, AboutLanguage::Turkish).join(u'\n');
    }

    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("SpeedButton1"));
    close->setGeometry(616, 8, 27, 22);
    close->setAutoRaise(true);
    close->setIcon(svgPixmap(QStringLiteral(":/about/images/close.svg"), QSize(16, 16)));
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &Tfrm_about::SpeedButton1Click);

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setGeometry(8, 8, 600, 69);
    banner->setScaledContents(true);
    banner->setPixmap(svgPixmap(QStringLiteral(":/about/images/banner.svg"), QSize(600, 69)));

    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->setGeometry(8, 104, 634, 393);
    // The hints in pageDesign send the user to the bottom left corner for the other language, so
    // the tab position and those texts must agree.
    pages->setTabPosition(QTabWidget::South);
    const QIcon tabIcon(svgPixmap(QStringLiteral(":/about/images/tab.svg"), QSize(16, 16)));
    // Needs no parent here, as addTab takes the page over.
    auto *english = new QWidget;
    english->setObjectName(QStringLiteral("TabSheet1"));
    pages->addTab(english, tabIcon, QStringLiteral("English"));
    auto *turkish = new QWidget;
    turkish->setObjectName(QStringLiteral("TabSheet2"));
    pages->addTab(turkish, tabIcon, QStringLiteral("Türkçe"));
    buildPage(english, AboutLanguage::English, m_en);
    buildPage(turkish, AboutLanguage::Turkish, m_tr);
    // Opens in the user's language where it has a page for it.
    if (QLocale().uiLanguages().value(0).startsWith(QLatin1String("tr")))
        pages->setCurrentWidget(turkish);
}

// Where the two language pages differ, as designed.
struct Tfrm_about::PageDesign
{
    // pageDesign initialises this struct by position, so adding or moving a field means changing
    // both tables in step.
    QString versionCaption;
    QPoint versionCaptionAt;
    // The least x of the version number; after() moves it right when the caption runs wider.
    int versionX;
    // The line of the product's e-mail address: what leads to it, the
    // address, and what follows it.
    QString emailLead;
    QPoint emailLeadAt;
    // Its x too is a minimum, applied through after() behind emailLead.
    QPoint emailAt;
    QString emailTail;
    // Only the y lasts: showValues recomputes the x from the end of the address.
    QPoint emailTailAt;
    bool emailTailSpaced; // a space's width after the address
    QString hint;         // the other page's, in its own language
    int hintWidth;
    const char *panelName;
};

// The tables are local statics, so the returned reference stays valid for the rest of the run.
const Tfrm_about::PageDesign &Tfrm_about::pageDesign(AboutLanguage language)
{
    static const PageDesign english{
        QStringLiteral("Version"),
        {240, 13},
        280,
        QStringLiteral("For information, you can e-mail us at the address "),
        {8, 41},
        {298, 39},
        QStringLiteral("."),
        {533, 40},
        false,
        QStringLiteral("Türkçe için sol alt köşedeki \"Türkçe\" yazısına tıklayınız."),
        176,
        "Panel1"};
    static const PageDesign turkish{
        QStringLiteral("Sürüm"),
        {216, 13},
        256,
        QStringLiteral("Bilgi için"),
        {8, 42},
        {61, 41},
        QStringLiteral("adresine elektronik posta gönderebilirsiniz."),
        {224, 42},
        true,
        QStringLiteral("For English, click the \"English\" button at the bottom left corner."),
        152,
        "Panel3"};
    return language == AboutLanguage::English ? english : turkish;
}

// Fills controls with the pointers FormShow later writes through. All of them must be set here,
// because showValues and FormShow use them without a null check.
void Tfrm_about::buildPage(QWidget *page, AboutLanguage language, LanguagePage &controls)
{
    const PageDesign &design = pageDesign(language);
    buildHeading(page, language, design, controls);
    buildAddresses(page, language, design, controls);
    QLabel *hint = addLabel(page, design.hint, {387, 68},
                            pixelFont(QStringLiteral("Times New Roman"), 11), Colors::clNavy);
    // addLabel has sized the hint to a single line, so it is given its narrow width again after
    // wrapping is turned on. Text that wraps beyond 28 pixels in height is cut off, and the
    // tooltip still gives it whole.
    hint->setWordWrap(true);
    hint->resize(design.hintWidth, 28);
    hint->setToolTip(design.hint);

    auto *panel = new QFrame(page);
    panel->setObjectName(QLatin1String(design.panelName));
    panel->setGeometry(4, 120, 615, 244);
    if (language == AboutLanguage::Turkish)
        setBackground(panel, turkishPanelColor);
    buildInnerTabs(panel, language, controls);
}

void Tfrm_about::buildHeading(QWidget *page, AboutLanguage language, const PageDesign &design,
                              LanguagePage &controls)
{
    const QString end = suffix(language);
    const QFont nameFont = pixelFont(QStringLiteral("Times New Roman"), 19, true);
    // The name is drawn twice, at 7,7 and 8,8, which gives it a shadow one pixel wide. Both copies
    // stay empty until showValues fills them.
    controls.lbl_ProductName1 = addLabel(page, QString(), {7, 7}, nameFont, Colors::clBlue);
    controls.lbl_ProductName1->setObjectName(QStringLiteral("lbl_ProductName1") + end);
    controls.lbl_ProductName2 = addLabel(page, QString(), {8, 8}, nameFont);
    controls.lbl_ProductName2->setObjectName(QStringLiteral("lbl_ProductName2") + end);
    // The black copy lies on top on the English page, the blue one on the Turkish.
    (language == AboutLanguage::English ? controls.lbl_ProductName2 : controls.lbl_ProductName1)
        ->raise();

    const QFont sansSerif11 = pixelFont(QStringLiteral("MS Sans Serif"), 11);
    const QLabel *versionCaption =
        addLabel(page, design.versionCaption, design.versionCaptionAt, sansSerif11);
    controls.lbl_Version = addLabel(
        page, QString(), {after(versionCaption, design.versionX), design.versionCaptionAt.y()},
        sansSerif11);
    controls.lbl_Version->setObjectName(QStringLiteral("lbl_Version") + end);
}

void Tfrm_about::buildAddresses(QWidget *page, AboutLanguage language, const PageDesign &design,
                                LanguagePage &controls)
{
    const bool english = language == AboutLanguage::English;
    const QString end = suffix(language);
    const QFont serif15 = pixelFont(QStringLiteral("Times New Roman"), 15);
    // Captures by reference because it is used only within this method. The click handlers passed
    // to it outlive the call inside the labels, so they capture this and english by value.
    const auto linkPair = [&](const QString &stem, QPoint at,
                              const std::function<void()> &onClick) {
        // The stem lbl_ProductEmail becomes lbl_ProductEmail1_en for the blue copy and
        // lbl_ProductEmail2_en for the black.
        return addLinkPair(page, stem + u'1' + end, stem + u'2' + end, at, onClick);
    };

    const QLabel *lead =
        addLabel(page, design.emailLead, design.emailLeadAt, serif15, Colors::clNavy);
    controls.lbl_ProductEmail = linkPair(
        QStringLiteral("lbl_ProductEmail"), {after(lead, design.emailAt.x()), design.emailAt.y()},
        [this, english] { english ? ProdEmail_en() : ProdEmail_tr(); });
    controls.productEmailTail =
        addLabel(page, design.emailTail, design.emailTailAt, serif15, Colors::clNavy);
    // Kept for showValues, which places the tail. The English tail is a full stop that touches the
    // address, hence 0; the Turkish one is a word and needs the width of a space.
    controls.productEmailTailGap =
        design.emailTailSpaced ? controls.productEmailTail->fontMetrics().horizontalAdvance(u' ')
                               : 0;

    const QLabel *webCaption =
        addLabel(page, QStringLiteral("Web   :"), {8, 66}, serif15, Colors::clNavy);
    const auto web = linkPair(QStringLiteral("lbl_CompanyWeb"), {after(webCaption, 53), 65},
                              [this, english] { english ? CompanyURL_en() : CompanyURL_tr(); });
    const QLabel *emailCaption =
        addLabel(page, QStringLiteral("e-mail : "), {7, 99}, serif15, Colors::clNavy);
    const auto email =
        linkPair(QStringLiteral("lbl_CompanyEmail"), {after(emailCaption, 53), 98},
                 [this, english] { english ? CompanyEmail_en() : CompanyEmail_tr(); });
    // The company arrays hold two pairs, with blue at even and black at odd indexes. Entries 0 and
    // 1 are these links, 2 and 3 those of buildContactPanel.
    controls.lbl_CompanyWeb[0] = web[0];
    controls.lbl_CompanyWeb[1] = web[1];
    controls.lbl_CompanyEmail[0] = email[0];
    controls.lbl_CompanyEmail[1] = email[1];
}

void Tfrm_about::buildInnerTabs(QWidget *parent, AboutLanguage language, LanguagePage &controls)
{
    const bool english = language == AboutLanguage::English;
    const QString end = suffix(language);

    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(english ? QStringLiteral("PageControl2") : QStringLiteral("PageControl3"));
    tabs->setGeometry(3, 7, 606, 230);

    // Has to keep the order of allMemos, since FormShow puts text i into memo i. The first three
    // captions follow the same order, and the fourth belongs to the contact sheet.
    const std::array<QString, 3> memoNames = {QStringLiteral("mm_CompanyProfile"),
                                              QStringLiteral("mm_WorkAreas"),
                                              QStringLiteral("mm_Projects")};
    // The ampersand in the second Turkish caption is not displayed; it makes the letter after it
    // the tab's keyboard shortcut.
    const std::array<QString, 4> captions =
        english ? std::array<QString, 4>{QStringLiteral("Company Profile"),
                                         QStringLiteral("Our Working Areas"),
                                         QStringLiteral("Projects"),
                                         QStringLiteral("Contact Information")}
                : std::array<QString, 4>{
                      QStringLiteral("Şirket Profili"), QStringLiteral("&Faaliyet Alanlarımız"),
                      QStringLiteral("Projelerimiz"), QStringLiteral("İletişim Bilgileri")};

    const QFont font = memoFont();
    for (size_t i = 0; i < memoNames.size(); ++i) {
        auto *sheet = new QWidget;
        auto *memo = new QPlainTextEdit(sheet);
        memo->setObjectName(memoNames[i] + end);
        memo->setGeometry(0, 0, 600, 198);
        memo->setReadOnly(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setFont(font);
        QPalette palette = memo->palette();
        palette.setColor(QPalette::Base, toQColor(memoColor));
        palette.setColor(QPalette::Text, toQColor(Colors::clNavy));
        memo->setPalette(palette);
        controls.memos[i] = memo;
        tabs->addTab(sheet, captions[i]);
    }

    auto *sheet = new QWidget;
    tabs->addTab(sheet, captions[3]);
    buildContactPanel(sheet, language, controls);
}

void Tfrm_about::buildContactPanel(QWidget *sheet, AboutLanguage language, LanguagePage &controls)
{
    const bool english = language == AboutLanguage::English;
    const QString end = suffix(language);
    auto *contact = new BevelPanel(sheet);
    contact->setObjectName(english ? QStringLiteral("Panel2") : QStringLiteral("Panel4"));
    contact->setGeometry(32, 16, 529, 169);
    setBackground(contact, memoColor);

    const QFont red = pixelFont(QStringLiteral("Times New Roman"), 15, true);
    addLabel(contact, QStringLiteral("Web"), {110, 57}, red, Colors::clRed);
    // The colon is a label of its own so that it stands at x 155 in both rows, whatever the width
    // of the word before it.
    addLabel(contact, QStringLiteral(" : "), {155, 57}, red, Colors::clRed);
    addLabel(contact, QStringLiteral("e-mail"), {110, 85}, red, Colors::clRed);
    addLabel(contact, QStringLiteral(" : "), {155, 85}, red, Colors::clRed);

    // The same handlers as for the links above the tabs, so both sets lead to the same address.
    const auto companyWeb = [this, english] { english ? CompanyURL_en() : CompanyURL_tr(); };
    const auto companyEmail = [this, english] { english ? CompanyEmail_en() : CompanyEmail_tr(); };
    const auto web = addLinkPair(contact, QStringLiteral("lbl_CompanyWeb3") + end,
                                 QStringLiteral("lbl_CompanyWeb4") + end, {174, 57}, companyWeb);
    const auto email =
        addLinkPair(contact, QStringLiteral("lbl_CompanyEmail3") + end,
                    QStringLiteral("lbl_CompanyEmail4") + end, {174, 85}, companyEmail);
    controls.lbl_CompanyWeb[2] = web[0];
    controls.lbl_CompanyWeb[3] = web[1];
    controls.lbl_CompanyEmail[2] = email[0];
    controls.lbl_CompanyEmail[3] = email[1];
}

// show() and hide() both end up here, so this one override catches each showing. The work is done
// only when a hidden window appears; a repeated show leaves its place and scroll positions alone.
// It precedes the base call so that the window comes up already placed and filled.
void Tfrm_about::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            // On a 1920 x 1080 screen the 650 x 501 window goes to x 635 and y 289. The screen's
            // own left and top are added because a primary screen need not start at 0,0.
            move(area.left() + (area.width() - width()) / 2,
                 area.top() + (area.height() - height()) / 2);
        }
        FormShow();
    }
    QWidget::setVisible(visible);
}

void Tfrm_about::closeEvent(QCloseEvent *event)
{
    // FormCloseQuery can only turn this to false, so it has to start as true.
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void Tfrm_about::showValues(LanguagePage &controls, const QString &productName,
                            const QString &productEmail, const QString &companyWeb,
                            const QString &companyEmail)
{
    const auto show = [](QLabel *label, const QString &text) {
        label->setText(text);
        // Without it the label would keep the size of its former text and cut off a longer one.
        label->adjustSize();
    };
    show(controls.lbl_ProductName1, productName);
    show(controls.lbl_ProductName2, productName);
    show(controls.lbl_Version, aboutInfo.InfoVersion);
    for (QLabel *label : controls.lbl_ProductEmail)
        show(label, productEmail);
    for (QLabel *label : controls.lbl_CompanyWeb)
        show(label, companyWeb);
    for (QLabel *label : controls.lbl_CompanyEmail)
        show(label, companyEmail);

    // What follows the address keeps to it, however long the address is.
    const QLabel *black = controls.lbl_ProductEmail[1];
    QLabel *tail = controls.productEmailTail;
    // right() is the last pixel inside the label, hence the 1. A black copy at x 299 and 120 wide
    // has right() 418, so a tail without a gap starts at 419. This must come after the address
    // labels have been resized above.
    tail->move(black->geometry().right() + 1 + controls.productEmailTailGap, tail->y());
}

void Tfrm_about::FormShow()
{
    // Comes first so that the labels, and later the link handlers, see the completed values.
    fillEmptyValues(aboutInfo);
    showValues(m_en, aboutInfo.InfoProductName_en, aboutInfo.InfoProductEmail_en,
               aboutInfo.InfoCompanyWeb_en, aboutInfo.InfoCompanyEmail_en);
    showValues(m_tr, aboutInfo.InfoProductName_tr, aboutInfo.InfoProductEmail_tr,
               aboutInfo.InfoCompanyWeb_tr, aboutInfo.InfoCompanyEmail_tr);
    for (size_t i = 0; i < m_memoTexts_en.size(); ++i) {
        // Setting the text anew also takes the memo back to its beginning, so each opening starts
        // at the top.
        m_en.memos[i]->setPlainText(m_memoTexts_en[i]);
        m_tr.memos[i]->setPlainText(m_memoTexts_tr[i]);
    }
}

// Hides the window instead of closing it, so closeEvent is not involved and the same object can be
// shown again.
void Tfrm_about::SpeedButton1Click()
{
    AllowClose = true;
    hide();
}

// Only ever withdraws permission and leaves CanClose as it came otherwise, so the caller has to
// pass in true.
void Tfrm_about::FormCloseQuery(bool &CanClose)
{
    if (!AllowClose)
        CanClose = false;
}

// Reads the address at the click instead of storing it when the link is made, because the links
// are built before FormShow has completed aboutInfo.
void Tfrm_about::ProdEmail_en()
{
    OpenMailTo(aboutInfo.InfoProductEmail_en);
}

void Tfrm_about::ProdEmail_tr()
{
    OpenMailTo(aboutInfo.InfoProductEmail_tr);
}

void Tfrm_about::CompanyURL_en()
{
    OpenLink(aboutInfo.InfoCompanyWeb_en);
}

void Tfrm_about::CompanyURL_tr()
{
    OpenLink(aboutInfo.InfoCompanyWeb_tr);
}

void Tfrm_about::CompanyEmail_en()
{
    OpenMailTo(aboutInfo.InfoCompanyEmail_en);
}

// Without a Turkish address of its own this opens the English one, which fillEmptyValues has
// copied over.
void Tfrm_about::CompanyEmail_tr()
{
    OpenMailTo(aboutInfo.InfoCompanyEmail_tr);
}
