#pragma once

// `Kon_m`, the service settings window: the fields and the standards grid of
// a ServiceSettingsForm, its buttons and its in-place editor. It shows the
// form and forwards every act to it. "&Ok" hides the window (it stays loaded,
// with its lock and password); when it is shown again its fields show the
// settings as they are held then. "&Zavrieť" closes and deletes it.

#include "chambers/service_settings.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <array>

class QCheckBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;

namespace rad {

struct Context;

// The route rows of the standards grid; the grid's header row is the horizontal header.
class ServiceSettingsModel final : public QAbstractTableModel {
public:
    explicit ServiceSettingsModel(ServiceSettingsForm& form, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Shows the form's cells again.
    void refresh();

private:
    ServiceSettingsForm& form_;
};

class ServiceSettingsWindow final : public QWidget {
    Q_OBJECT
public:
    enum class Button { Servis, Komory, Ok, Zavriet };

    // Loads the form: the settings file is read anew.
    explicit ServiceSettingsWindow(Context& ctx, QWidget* parent = nullptr);
    ~ServiceSettingsWindow() override;

    // The plateau commands write into the fields through the form.
    ServiceSettingsForm& form() { return form_; }

    QLineEdit* text2(int index) const { return text2_.at(index); }
    QLineEdit* text4(int index) const { return text4_.at(index); }
    QLineEdit* text3(int index) const { return text3_.at(index); }
    QLineEdit* text5() const { return text5_; }
    QLineEdit* text6() const { return text6_; }
    QLineEdit* text7() const { return text7_; }
    QCheckBox* check1() const { return check1_; }
    QTableView* grid() const { return grid_; }
    QLineEdit* editor() const { return editor_; }
    QPushButton* button(Button b) const;
    ServiceSettingsModel* model() const { return model_; }

    // All fields and the grid without scroll bars, and the buttons.
    QSize sizeHint() const override;

signals:
    // "&Komory": the main window opens the chamber list `datab` in its area.
    void chamberListRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* addField(const QString& name, bool selectOnFocus);
    void showForm();
    void fitGridColumns();
    static void fitCharacters(QLineEdit* edit, int characters);
    void placeEditor();
    void placeAtTopLeft();
    void hideWindow();
    void closeWindow();

    ServiceSettingsForm form_;
    QWidget* content_ = nullptr;  // fields and grid, scrolled when the window is small
    QLayout* buttonRow_ = nullptr;
    std::array<QLineEdit*, 2> text2_{};
    std::array<QLineEdit*, 8> text4_{};
    std::array<QLineEdit*, 2> text3_{};
    QLineEdit* text5_ = nullptr;
    QLineEdit* text6_ = nullptr;
    QLineEdit* text7_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* editor_ = nullptr;
    ServiceSettingsModel* model_ = nullptr;
    std::array<QPushButton*, 4> buttons_{};
    bool wasEditing_ = false;
    bool syncingCurrent_ = false;
    // "&Ok" hid the window: the next showing reloads the form from the settings.
    bool hiddenByOk_ = false;
    QWidget* watchedArea_ = nullptr;
};

}  // namespace rad
