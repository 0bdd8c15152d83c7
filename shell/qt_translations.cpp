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
            {"OK", QStringLiteral("OK")},
            {"&Save", QStringLiteral("&Uložiť")},
            {"Save All", QStringLiteral("Uložiť všetko")},
            {"&Open", QStringLiteral("&Otvoriť")},
            {"&Yes", QStringLiteral("&Áno")},
            {"Yes to &All", QStringLiteral("Áno &všetkým")},
            {"&No", QStringLiteral("&Nie")},
            {"N&o to All", QStringLiteral("Nie vš&etkým")},
            {"Abort", QStringLiteral("Prerušiť")},
            {"Retry", QStringLiteral("Opakovať")},
            {"Ignore", QStringLiteral("Ignorovať")},
            {"Close", QStringLiteral("Zavrieť")},
            {"Cancel", QStringLiteral("Zrušiť")},
            {"Discard", QStringLiteral("Zahodiť")},
            {"Help", QStringLiteral("Pomocník")},
            {"Apply", QStringLiteral("Použiť")},
            {"Reset", QStringLiteral("Obnoviť")},
            {"Restore Defaults", QStringLiteral("Obnoviť predvolené")},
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
