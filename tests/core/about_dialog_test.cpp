// The about box names the laboratory's contact only when the build names one.

#include "core/about_dialog.h"

#include "core/variant.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace rad {
namespace {

// Gathers the text of every label in the dialog, so a contact can be searched for anywhere in it.
QStringList labelTexts(const QWidget& w) {
    QStringList texts;
    for (const QLabel* l : w.findChildren<QLabel*>()) texts << l->text();
    return texts;
}

TEST(AboutDialog, TheContactLineIsLeftOutWithoutAContact) {
    // Both an empty contact and one of spaces only leave out the contact label and put no address
    // in any label.
    for (const QString& contact : {QString(), QStringLiteral("   ")}) {
        AboutDialog box(zelvanVariant(), QStringLiteral("/tmp/lab"), contact);
        EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("contact")), nullptr);
        for (const QString& text : labelTexts(box)) {
            EXPECT_FALSE(text.contains(QLatin1Char('@'))) << text.toStdString();
            EXPECT_FALSE(text.contains(QLatin1String("example.org"))) << text.toStdString();
        }
    }
    // The box as the programs open it: the build's contact, or none.
    AboutDialog built(zelvanVariant(), QStringLiteral("/tmp/lab"));
    EXPECT_EQ(built.findChild<QLabel*>(QStringLiteral("contact")) != nullptr,
              !buildContact().isEmpty());
}

TEST(AboutDialog, AContactIsShownAsAMailLinkOrAsItStands) {
    struct Case {
        const char* contact;
        const char* shown;
    };
    // contactLink trims the text. An address becomes a mail link with the address as its text;
    // anything else is shown as it stands, with angle brackets escaped as HTML entities.
    const Case cases[] = {
        {"lab@vodaren.sk", "<a href=\"mailto:lab@vodaren.sk\">lab@vodaren.sk</a>"},
        {" lab@vodaren.sk ", "<a href=\"mailto:lab@vodaren.sk\">lab@vodaren.sk</a>"},
        {"https://vodaren.sk/lab", "https://vodaren.sk/lab"},
        {"Laboratórium <lab@x.sk>", "Laboratórium &lt;lab@x.sk&gt;"},
    };
    for (const Case& c : cases) {
        const QString contact = QString::fromUtf8(c.contact);
        EXPECT_EQ(contactLink(contact), QString::fromUtf8(c.shown)) << c.contact;
        AboutDialog box(zelvanVariant(), QStringLiteral("/tmp/lab"), contact);
        const auto* label = box.findChild<QLabel*>(QStringLiteral("contact"));
        ASSERT_NE(label, nullptr) << c.contact;
        EXPECT_EQ(label->text(), QString::fromUtf8(c.shown));
    }
}

}  // namespace
}  // namespace rad
