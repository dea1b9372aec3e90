#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <array>

class QCloseEvent;
class QLabel;
class QPlainTextEdit;

// What the about window shows. Empty at start; ShowAbout sets the English
// values and showing the window fills the rest (fillEmptyValues).
struct AboutInfo
{
    QString InfoProductName_en;
    QString InfoProductName_tr;
    QString InfoVersion;
    QString InfoProductEmail_en;
    QString InfoProductEmail_tr;
    QString InfoCompanyWeb_en;
    QString InfoCompanyWeb_tr;
    QString InfoCompanyEmail_en;
    QString InfoCompanyEmail_tr;
};

extern AboutInfo aboutInfo;

// False until the close button has been used; until then the window refuses
// every request to close it (Alt+F4 among them).
extern bool AllowClose;

// The maker's addresses, also the fallbacks for empty values.
QString makerWebAddress();
QString makerEmailAddress();

// Fills each empty value: the maker's English addresses with the built-in
// ones, then every Turkish value with its English one. A value that is set
// is left alone; the product name and e-mail and the version have no
// fallback of their own.
void fillEmptyValues(AboutInfo &info);

// The targets of the links: "mailto:" and the address, and a web address as
// it is.
QUrl mailToUrl(const QString &address);
QUrl linkUrl(const QString &address);

// Hand a target to the desktop's mail program or browser. Whether one opened
// is not reported.
void OpenMailTo(const QString &address);
void OpenLink(const QString &address);

// The memo texts of both pages, one list of lines each.
enum class AboutMemo
{
    CompanyProfile,
    WorkAreas,
    Projects
};
enum class AboutLanguage
{
    English,
    Turkish
};
QStringList memoLines(AboutMemo memo, AboutLanguage language);

// The about window: product name, version and the maker's addresses and
// texts on an English and a Turkish page, with links that open the mail
// program or the browser. A borderless 650 by 501 window, centred on the
// screen each time it is shown.
class Tfrm_about : public QWidget
{
    Q_OBJECT

public:
    explicit Tfrm_about(QWidget *parent = nullptr);

    // Showing a hidden window centres it and runs FormShow first, so it
    // appears with its values and memos in place.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The controls of one language page that FormShow fills.
    struct LanguagePage
    {
        QLabel *lbl_ProductName1 = nullptr;
        QLabel *lbl_ProductName2 = nullptr;
        QLabel *lbl_Version = nullptr;
        std::array<QLabel *, 2> lbl_ProductEmail{};
        // What follows the product's e-mail address on its line, and how far
        // after the address it stands.
        QLabel *productEmailTail = nullptr;
        int productEmailTailGap = 0;
        std::array<QLabel *, 4> lbl_CompanyWeb{};
        std::array<QLabel *, 4> lbl_CompanyEmail{};
        std::array<QPlainTextEdit *, 3> memos{};
    };

    // A language page: its heading (product name and version), its
    // addresses, the hint at the other page and the inner tabs.
    void buildPage(QWidget *page, AboutLanguage language, LanguagePage &controls);
    // Where the two language pages differ.
    struct PageDesign;
    static const PageDesign &pageDesign(AboutLanguage language);
    void buildHeading(QWidget *page, AboutLanguage language, const PageDesign &design,
                      LanguagePage &controls);
    void buildAddresses(QWidget *page, AboutLanguage language, const PageDesign &design,
                        LanguagePage &controls);
    void buildInnerTabs(QWidget *parent, AboutLanguage language, LanguagePage &controls);
    // The inner tab of the contact information: the maker's addresses again.
    void buildContactPanel(QWidget *sheet, AboutLanguage language, LanguagePage &controls);
    static void showValues(LanguagePage &controls, const QString &productName,
                           const QString &productEmail, const QString &companyWeb,
                           const QString &companyEmail);

    void FormShow();
    void SpeedButton1Click();
    void FormCloseQuery(bool &CanClose);
    void ProdEmail_en();
    void ProdEmail_tr();
    void CompanyURL_en();
    void CompanyURL_tr();
    void CompanyEmail_en();
    void CompanyEmail_tr();

    LanguagePage m_en;
    LanguagePage m_tr;
    // Read once; FormShow puts them into the memos on every showing.
    std::array<QString, 3> m_memoTexts_en;
    std::array<QString, 3> m_memoTexts_tr;
};
