#include "canberraplayer.h"

#include "errorreport.h"

#include <QDir>
#include <QFileInfo>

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
    case ChimeKind::Hour:
        break;
    }
    return "hour.wav";
}

// Whole decibels: libcanberra reads the number with the C library, whose
// decimal point follows the user's locale.
QByteArray decibels(int volumePercent)
{
    return QByteArray::number(std::lround(20 * std::log10(volumePercent / 100.0)));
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
        ca_context_destroy(m_context);
}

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
    if (!m_context && !open())
        return;
    ca_proplist *properties = nullptr;
    ca_proplist_create(&properties);
    ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME, QFile::encodeName(file).constData());
    ca_proplist_sets(properties, CA_PROP_MEDIA_ROLE, "event");
    ca_proplist_sets(properties, CA_PROP_MEDIA_NAME, "Velto Horix chime");
    ca_proplist_sets(properties, CA_PROP_CANBERRA_VOLUME, decibels(volumePercent).constData());
    // Called on libcanberra's own thread: the end is taken on ours.
    const auto ended = [](ca_context *, uint32_t, int, void *player) {
        QMetaObject::invokeMethod(static_cast<CanberraPlayer *>(player), &CanberraPlayer::finished,
                                  Qt::QueuedConnection);
    };
    const int result = ca_context_play_full(m_context, 0, properties, ended, this);
    ca_proplist_destroy(properties);
    if (result == CA_SUCCESS) {
        ++m_playing;
    } else {
        tellOnce(
            tr("The chime could not be played: %1.").arg(QString::fromUtf8(ca_strerror(result))));
        closeWhenIdle();
    }
}

bool CanberraPlayer::open()
{
    int result = ca_context_create(&m_context);
    if (result == CA_SUCCESS) {
        ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Velto Horix",
                                CA_PROP_APPLICATION_ID, "example.velto.Horix",
                                CA_PROP_APPLICATION_ICON_NAME, "velto-horix", nullptr);
        result = ca_context_open(m_context);
    }
    if (result == CA_SUCCESS)
        return true;
    if (m_context)
        ca_context_destroy(m_context);
    m_context = nullptr;
    tellOnce(tr("The chime could not be played: %1.").arg(QString::fromUtf8(ca_strerror(result))));
    return false;
}

void CanberraPlayer::finished()
{
    --m_playing;
    closeWhenIdle();
}

void CanberraPlayer::closeWhenIdle()
{
    if (m_playing == 0 && m_context) {
        ca_context_destroy(m_context);
        m_context = nullptr;
    }
}

void CanberraPlayer::tellOnce(const QString &text)
{
    if (std::exchange(m_told, true))
        return;
    ErrorReport::toUser(text);
}
