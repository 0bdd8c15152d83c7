#include "core/path_builder.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(PathBuilder, AcceptsPlainNamesAsTheyAre) {
    for (const QString name : {QStringLiteral("K1        "), QStringLiteral("A.1"),
                               QStringLiteral("Č-2 vzorka"), QStringLiteral("..a"),
                               QStringLiteral("NONAME")}) {
        const auto p = paths::build("/lab/UCI", name, ".UCI");
        ASSERT_TRUE(p) << name.toStdString();
        EXPECT_EQ(*p, "/lab/UCI/" + name + ".UCI");
    }
}

TEST(PathBuilder, RefusesNamesThatCouldLeaveTheirFolder) {
    for (const QString name :
         {QStringLiteral("../komory"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
          QStringLiteral(".."), QStringLiteral("."), QStringLiteral(""),
          QStringLiteral("tab\there"), QStringLiteral("nl\n"), QString(QChar(0x7F)),
          QStringLiteral("/etc/passwd")}) {
        const auto p = paths::build("/lab/UCI", name, ".UCI");
        ASSERT_FALSE(p) << name.toStdString();
        EXPECT_TRUE(p.error().message.contains(name)) << p.error().message.toStdString();
    }
}

}  // namespace
}  // namespace rad
