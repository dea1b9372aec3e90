#pragma once

#include "chimes.h"

#include <QObject>
#include <QStringList>

struct ca_context;

// Where the chimes' sounds are looked for, in order: beside the program (the
// build tree), then the share folder of an installed one.
QStringList chimeSoundFolders(const QString &appDir);

// Plays chimes through the desktop's sound system with libcanberra, which
// speaks to PulseAudio, and so to PipeWire's PulseAudio server, or else to
// ALSA. The library is loaded when the first chime plays; its connection,
// with the thread it runs, is opened for a chime and closed once the chime
// has played: between chimes the clock holds none.
class CanberraPlayer : public QObject, public ChimePlayer
{
    Q_OBJECT

public:
    // The first of `folders` that holds a chime's sound gives it.
    explicit CanberraPlayer(QStringList folders);
    ~CanberraPlayer() override;

    // A missing sound or a sound system that refuses is told once, and the
    // chime is not heard.
    void play(ChimeKind kind, int volumePercent) override;

private:
    QString soundFile(ChimeKind kind) const;
    bool open();
    void finished(); // a chime ended, on the program's own thread
    void close();
    void tellOnce(const QString &text);

    QStringList m_folders;
    ca_context *m_context = nullptr;
    int m_playing = 0; // chimes started and not yet ended
    bool m_told = false;
};
