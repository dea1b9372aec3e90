#pragma once

#include "conversions.h"

#include <QComboBox>

#include <functional>
#include <optional>

// A drop-down colour picker: the 16 standard and 4 extended colours, each with
// a swatch and its readable name ("Black", "Maroon", ..., "Money Green",
// "Sky Blue", "Cream", "Medium Gray"), and last "Custom..." which opens the
// colour dialog. A colour outside the list is shown as one more entry above
// "Custom...", named by its "$00BBGGRR" text.
class ColorBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ColorBox(QWidget *parent = nullptr);

    // The selected colour.
    TColor selected() const;
    // Selects `color`, adding it as a custom entry when it is not listed.
    void setSelected(TColor color);

    // The dialog "Custom..." opens; tests replace it. Returns no value when the
    // user cancels.
    using CustomColorPicker = std::function<std::optional<TColor>(TColor current, QWidget *parent)>;
    void setCustomColorPicker(CustomColorPicker picker);

    // Wide enough for every listed name and for any custom colour's text,
    // whichever is selected.
    QSize sizeHint() const override;

signals:
    // The user or setSelected() changed the selected colour.
    void colorChanged(TColor color);

protected:
    // The wheel and the arrow keys move through the colours only: the dialog
    // opens when "Custom..." is chosen, never on the way past the last colour.
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Runs `step` with "Custom..." out of reach of the box's own stepping.
    template<class Step> void stepPastCustom(Step step);
    void onCurrentIndexChanged(int index);
    void pickCustomColor();
    // Index of the entry holding `color`, -1 when there is none.
    int entryIndexOf(TColor color) const;
    // Adds or updates the one custom entry and returns its index.
    int showCustomEntry(TColor color);
    void selectIndexQuietly(int index);
    void commit(TColor color);

    TColor m_color = Colors::clBlack;
    bool m_updating = false;
    CustomColorPicker m_picker;
};
