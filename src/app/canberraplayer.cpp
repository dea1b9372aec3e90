/*
 * Plays a chime's sound file through libcanberra, which is loaded at run time rather than linked.
 * A play looks up the file, opens a connection if none is held, and hands the sound over with a
 * callback. That callback posts the end back to the player's thread, where the count of playing
 * chimes falls; at zero the connection is closed. Failures end in one message to the user, and a
 * failed start also drops the connection.
 */
#include "canberraplayer.h"

#include "errorreport.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <canberra.h>

#include <cmath>

namespace {

const char *fileName(ChimeKind kind)
{
    switch (kind) {
    case ChimeKind::Quarter:
        return "quarter.wav";
    case ChimeKind::Half:
        return "half.wav";
    // Leaves the switch for the return below it, so the function has a value on every path.
    case ChimeKind::Hour:
        break;
    }
    return "hour.wav";
}

// Whole decibels: libcanberra reads the number with the C library, whose
// decimal point follows the user's locale.
QByteArray decibels(int volumePercent)
{
    // 100 percent gives 0 dB and 50 percent gives 20 * log10(0.5) = -6.02, sent as "-6".
    return QByteArray::number(std::lround(20 * std::log10(volumePercent / 100.0)));
}

// libcanberra, loaded when the first chime plays: a clock whose chimes are off
// loads none of it, nor the libraries it needs.
struct Canberra
{
    decltype(&ca_context_create) contextCreate = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_play_full) playFull = nullptr;
    decltype(&ca_proplist_create) proplistCreate = nullptr;
    decltype(&ca_proplist_sets) proplistSets = nullptr;
    decltype(&ca_proplist_destroy) proplistDestroy = nullptr;
    decltype(&ca_strerror) strerror = nullptr;
    bool loaded = false;
};

// The static is filled on the first call and kept, a failed load included: a library installed
// later is found only after a restart. The && chain stops at the first missing function, so the
// pointers may be used only when `loaded` is true.
const Canberra &canberra()
{
    static const Canberra library = [] {
        Canberra api;
        // The 0 is the library's major version, so on Linux this asks for libcanberra.so.0 and
        // needs no development package.
        QLibrary file(QStringLiteral("canberra"), 0);
        const auto resolve = [&file](auto &function, const char *name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(file.resolve(name));
            return function != nullptr;
        };
        // Kept loaded for the rest of the run, as QLibrary leaves it.
        api.loaded = file.load() && resolve(api.contextCreate, "ca_context_create") &&
                     resolve(api.changeProps, "ca_context_change_props") &&
                     resolve(api.open, "ca_context_open") &&
                     resolve(api.destroy, "ca_context_destroy") &&
                     resolve(api.playFull, "ca_context_play_full") &&
                     resolve(api.proplistCreate, "ca_proplist_create") &&
                     resolve(api.proplistSets, "ca_proplist_sets") &&
                     resolve(api.proplistDestroy, "ca_proplist_destroy") &&
                     resolve(api.strerror, "ca_strerror");
        return api;
    }();
    return library;
}

// Needs a loaded library; both callers reach it only after open() has checked that.
QString errorText(int error)
{
    return QString::fromUtf8(canberra().strerror(error));
}

} // namespace

QStringList chimeSoundFolders(const QString &appDir)
{
    return {appDir + QStringLiteral("/sounds"),
            QDir::cleanPath(appDir + QStringLiteral("/../share/velto-horix/sounds"))};
}

CanberraPlayer::CanberraPlayer(QStringList folders)
    : m_folders(std::move(folders))
{}

CanberraPlayer::~CanberraPlayer()
{
    // Cuts a chime still playing short; its end, posted to this object, is
    // dropped with it.
    if (m_context)
        canberra().destroy(m_context);
}

// Gives an empty string when no folder holds the sound. A directory of that name does not count.
QString CanberraPlayer::soundFile(ChimeKind kind) const
{
    for (const QString &folder : m_folders) {
        const QString file = folder + u'/' + QLatin1String(fileName(kind));
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}

void CanberraPlayer::play(ChimeKind kind, int volumePercent)
{
    const QString file = soundFile(kind);
    if (file.isEmpty()) {
        tellOnce(tr("The chime's sound %1 is in none of %2, so no chime is heard.")
                     .arg(QLatin1String(fileName(kind)), m_folders.join(QStringLiteral(", "))));
        return;
    }
    // A connection still held by an earlier chime is used again, so chimes may overlap on it.
    if (!m_context && !open())
        return;
    const Canberra &api = canberra();
    ca_proplist *properties = nullptr;
    api.proplistCreate(&properties);
    api.proplistSets(properties, CA_PROP_MEDIA_FILENAME, QFile::encodeName(file).constData());
    api.proplistSets(properties, CA_PROP_MEDIA_ROLE, "event");
    api.proplistSets(properties, CA_PROP_MEDIA_NAME, "Velto Horix chime");
    api.proplistSets(properties, CA_PROP_CANBERRA_VOLUME, decibels(volumePercent).constData());
    // Called on libcanberra's own thread: the end is taken on ours.
    const auto ended = [](ca_context *, uint32_t, int, void *player) {
        QMetaObject::invokeMethod(static_cast<CanberraPlayer *>(player), &CanberraPlayer::finished,
                                  Qt::QueuedConnection);
    };
    const int result = api.playFull(m_context, 0, properties, ended, this);
    api.proplistDestroy(properties);
    if (result == CA_SUCCESS) {
        // The end is queued, so finished() cannot run before this count, however short the sound
        // is.
        ++m_playing;
    } else {
        tellOnce(tr("The chime could not be played: %1.").arg(errorText(result)));
        // The server may have gone: the next chime connects anew.
        close();
    }
}

bool CanberraPlayer::open()
{
    const Canberra &api = canberra();
    if (!api.loaded) {
        tellOnce(tr("The chime could not be played: libcanberra is not installed."));
        return false;
    }
    int result = api.contextCreate(&m_context);
    if (result == CA_SUCCESS) {
        api.changeProps(m_context, CA_PROP_APPLICATION_NAME, "Velto Horix", CA_PROP_APPLICATION_ID,
                        "example.velto.Horix", CA_PROP_APPLICATION_ICON_NAME, "velto-horix",
                        nullptr);
        result = api.open(m_context);
    }
    if (result == CA_SUCCESS)
        return true;
    // Also drops a context that was created but could not be opened, so the next chime starts from
    // a new one.
    close();
    tellOnce(tr("The chime could not be played: %1.").arg(errorText(result)));
    return false;
}

void CanberraPlayer::finished()
{
    // The end of a chime whose connection was closed already counts no more.
    if (m_playing > 0 && --m_playing == 0)
        close();
}

// Destroying the context stops whatever still plays on it, hence the count goes to zero too. The
// null pointer is what makes the next play() open again.
void CanberraPlayer::close()
{
    if (m_context)
        canberra().destroy(m_context);
    m_context = nullptr;
    m_playing = 0;
}

// One flag serves all the failures: after the first message, a different one later in the run
// stays silent.
void CanberraPlayer::tellOnce(const QString &text)
{
    if (std::exchange(m_told, true))
        return;
    ErrorReport::toUser(text);
}
