/*
 * Builds and runs the modal window that edits the ISO 11929 settings file. The constructor reads
 * the file once, puts each value into a line edit with the context's decimal separator and tells
 * any read problem. save() turns the edits' texts back into Settings through settingsFromFields,
 * writes them, and closes the window only when that succeeds. fields_ holds the edits in the
 * file's key order, and both the filling loop and fieldSettings rely on that order.
 */
#include "analysis/iso11929_settings_dialog.h"

#include "core/window_title_ui.h"

#include "core/context.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace rad {

namespace {

struct FieldInfo {
    const char* key;
    const char* label;
};

// In the order of the file's keys.
const FieldInfo kFieldInfo[Iso11929SettingsDialog::kFields] = {
    {"alpha", QT_TRANSLATE_NOOP("Analysis", "α (chyba 1. druhu, 0 < α < 0,5)")},
    {"beta", QT_TRANSLATE_NOOP("Analysis", "β (chyba 2. druhu, 0 < β < 0,5)")},
    {"gamma", QT_TRANSLATE_NOOP("Analysis", "γ (1 − γ je pravdepodobnosť pokrytia, 0 < γ < 1)")},
    {"urel_efficiency", QT_TRANSLATE_NOOP("Analysis", "u_rel(ε), relatívna neistota účinnosti")},
    {"urel_volume", QT_TRANSLATE_NOOP("Analysis", "u_rel(V), relatívna neistota objemu")},
    {"urel_other", QT_TRANSLATE_NOOP("Analysis", "u_rel(iné), ostatné zložky")},
    {"guideline", QT_TRANSLATE_NOOP("Analysis", "Smerná hodnota [Bq/l] (prázdna: žiadna)")},
};

// Maps a field index to its Settings member in the file's key order. Index 6, the guideline, is
// optional, so it returns nullptr and the caller fills it separately.
double* member(iso11929::Settings& s, int index) {
    switch (index) {
        case 0:
            return &s.alpha;
        case 1:
            return &s.beta;
        case 2:
            return &s.gamma;
        case 3:
            return &s.urelEfficiency;
        case 4:
            return &s.urelVolume;
        case 5:
            return &s.urelOther;
        default:
            return nullptr;
    }
}

// Gives the shortest text that reads back as the same double, made in the C locale so the point is
// fixed and then swapped for the separator. For example, 0.05 with ',' gives "0,05".
QString shown(double v, QChar separator) {
    return QLocale::c()
        .toString(v, 'g', QLocale::FloatingPointShortest)
        .replace(QLatin1Char('.'), separator);
}

}  // namespace

Iso11929SettingsDialog::Iso11929SettingsDialog(Context& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Iso11929Settings"));
    setWindowTitle(QCoreApplication::translate("Analysis", "ISO 11929 – nastavenie"));
    const iso11929::SettingsRead read =
        iso11929::readSettings(ctx_.path(iso11929::settingsFileName()));
    iso11929::Settings s = read.settings;

    auto* form = new QFormLayout;
    for (int i = 0; i < kFields; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(kFieldInfo[i].key));
        // With no guideline, its edit stays empty, and settingsFromFields reads an empty guideline
        // back as none.
        if (double* v = member(s, i))
            edit->setText(shown(*v, ctx_.decimalSeparator));
        else if (s.guideline)
            edit->setText(shown(*s.guideline, ctx_.decimalSeparator));
        fields_[size_t(i)] = edit;
        form->addRow(QCoreApplication::translate("Analysis", kFieldInfo[i].label), edit);
    }
    save_ = new QPushButton(QCoreApplication::translate("Analysis", "&Uložiť"), this);
    save_->setObjectName(QStringLiteral("Save"));
    auto* close = new QPushButton(QCoreApplication::translate("Analysis", "&Zavrieť"), this);
    close->setObjectName(QStringLiteral("Close"));
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The problem is told after the widgets are built but before exec shows them. The fields hold
    // whatever settings the read returned alongside the problem.
    if (read.problem) {
        ctx_.op.message({iso11929::describe(*read.problem, iso11929::windowLanguage()),
                         ctx_.variant.title, Icon::Exclamation});
    }
    keepTitleWhole(*this);
}

std::variant<iso11929::Settings, QString> Iso11929SettingsDialog::fieldSettings() const {
    QStringList values;
    for (const QLineEdit* edit : fields_) values.append(edit->text());
    const iso11929::SettingsRead read = iso11929::settingsFromFields(values);
    if (read.problem) return iso11929::describeValue(*read.problem, iso11929::windowLanguage());
    return read.settings;
}

// Nothing is written when a field fails. writeSettings also refuses out-of-range values, and its
// error is shown. Either failure leaves the window open with the fields as typed, and accept
// closes it only after a successful write.
bool Iso11929SettingsDialog::save() {
    const std::variant<iso11929::Settings, QString> s = fieldSettings();
    if (const QString* message = std::get_if<QString>(&s)) {
        ctx_.op.message({*message, ctx_.variant.title, Icon::Exclamation});
        return false;
    }
    const Status written = iso11929::writeSettings(ctx_.path(iso11929::settingsFileName()),
                                                   std::get<iso11929::Settings>(s));
    if (!written) {
        ctx_.op.message({written.error().message, ctx_.variant.title, Icon::Exclamation});
        return false;
    }
    accept();
    return true;
}

void OpenIso11929Settings(Context& ctx, const PasswordAsker& ask, QWidget* parent) {
    const QString entered = AskServicePassword(ctx, ask, PasswordPrompt{});
    if (!enteredPasswordIs(ctx, ServicePassword::First)) {
        // An entry that does not match but is empty is taken as a closed prompt, so the operator
        // is told nothing.
        if (entered.isEmpty()) return;  // closed without a password
        ctx.op.message({QCoreApplication::translate("Analysis", "Heslo je nesprávne zadané."),
                        ctx.variant.title, Icon::Exclamation});
        return;
    }
    // The dialog is stack-owned and shown modally; exec returns when Save accepts or Close
    // rejects.
    Iso11929SettingsDialog dialog(ctx, parent);
    dialog.exec();
}

}  // namespace rad
