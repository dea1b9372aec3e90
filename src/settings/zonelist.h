#pragma once

#include "clocksettings.h"

#include <QDateTime>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The digital panel drawn as the clock would draw it from `settings` at
// `now`, at `devicePixelRatio`, its key colour transparent.
using PanelPicture =
    std::function<QImage(const ClockSettings &settings, const QDateTime &now, qreal ratio)>;

// The digital page's list of other time zones: a row for each, its zone
// (chosen by typing part of its name or its city) and its label, with Add
// and Remove, and a preview of the panel with them.
class ZoneList : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowCount = 4;

    // `shown` gives the settings the preview draws, the zones' rows aside.
    explicit ZoneList(std::function<ClockSettings()> shown, QWidget *parent = nullptr);

    void setPanelPicture(PanelPicture picture) { m_picture = std::move(picture); }
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }

    // After the rows were filled: those up to the last one in use show.
    void showFilledRows();
    // Puts the rows' texts into `settings`.
    void storeRows(ClockSettings &settings) const;
    // Draws the preview again, if it is shown.
    void refreshPreview();
    int rowsShown() const { return m_rowsShown; }

    // Handlers.
    void btnZoneAddClick();
    void removeRow(int row);

    std::array<QLineEdit *, rowCount> zones{};
    std::array<QLineEdit *, rowCount> labels{};
    std::array<QPushButton *, rowCount> removers{};
    QPushButton *btnZoneAdd;
    QLabel *lblZonePreview;

signals:
    void edited();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildRows();
    void nameRows();
    void connectRows();
    void showRows(int count);

    std::function<ClockSettings()> m_shown;
    PanelPicture m_picture;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
    int m_rowsShown = 0;
};
