#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace rad {

namespace {

// Debian's Slovak catalogue of Qt predates the context in which Qt 6 looks
// up the texts of the standard buttons ("Yes", "Cancel", ...), so those come
// from here; everything else from the catalogue.
class StandardButtonTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QPlatformTheme") != 0 || !sourceText) return {};
        static const QHash<QByteArray, QString> texts = {
            {"OK", QStringLiteral("OK")},                                // not translated
            {"&Save", QStringLiteral("&Uložiť")},                        // not translated
            {"Save All", QStringLiteral("Uložiť všetko")},               // not translated
            {"&Open", QStringLiteral("&Otvoriť")},                       // not translated
            {"&Yes", QStringLiteral("&Áno")},                            // not translated
            {"Yes to &All", QStringLiteral("Áno &všetkým")},             // not translated
            {"&No", QStringLiteral("&Nie")},                             // not translated
            {"N&o to All", QStringLiteral("Nie vš&etkým")},              // not translated
            {"Abort", QStringLiteral("Prerušiť")},                       // not translated
            {"Retry", QStringLiteral("Opakovať")},                       // not translated
            {"Ignore", QStringLiteral("Ignorovať")},                     // not translated
            {"Close", QStringLiteral("Zavrieť")},                        // not translated
            {"Cancel", QStringLiteral("Zrušiť")},                        // not translated
            {"Discard", QStringLiteral("Zahodiť")},                      // not translated
            {"Help", QStringLiteral("Pomocník")},                        // not translated
            {"Apply", QStringLiteral("Použiť")},                         // not translated
            {"Reset", QStringLiteral("Obnoviť")},                        // not translated
            {"Restore Defaults", QStringLiteral("Obnoviť predvolené")},  // not translated
        };
        return texts.value(QByteArray(sourceText));
    }

    bool isEmpty() const override { return false; }
};

}  // namespace

bool installQtTranslations(QCoreApplication& app) {
    auto* catalogue = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const bool loaded = catalogue->load(QLocale(QLocale::Slovak, QLocale::Slovakia),
                                        QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    if (loaded) {
        QCoreApplication::installTranslator(catalogue);
    } else {
        delete catalogue;
    }
    // Consulted first: the last translator installed is asked first.
    QCoreApplication::installTranslator(new StandardButtonTexts(&app));
    return loaded;
}

QString englishCatalogue() { return QStringLiteral(":/i18n/radlab_en.qm"); }

QList<QTranslator*> installTranslations(QCoreApplication& app, UiLanguage language) {
    const QList<QTranslator*> before = app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
    if (language == UiLanguage::Slovak) {
        installQtTranslations(app);
    } else {
        // Qt's own words are English already: its Slovak catalogue stays out.
        auto* catalogue = new QTranslator(&app);
        if (catalogue->load(englishCatalogue())) {
            QCoreApplication::installTranslator(catalogue);
        } else {
            delete catalogue;
        }
    }
    QList<QTranslator*> installed;
    for (QTranslator* t : app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly))
        if (!before.contains(t)) installed.append(t);
    return installed;
}

}  // namespace rad
