#pragma once

// radtool dump on files written to a temporary folder, its JSON text read
// back for the checks. Header-only: the test support library is built
// without radtool.

#include "radtool/dump.h"
#include "radtool/json_writer.h"
#include "support/test_context.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rad::test {

class DumpFolder : public ::testing::Test {
protected:
    // `data` stored as `name` in the folder; its path.
    QString file(const QString& name, const QByteArray& data) {
        const QString path = QDir(dir.path()).filePath(name);
        writeFile(path, data);
        return path;
    }

    // The dump of `data` stored as `name`, as written (kept in lastText) and
    // read back as JSON.
    QJsonObject dumped(const QString& name, const QByteArray& data) {
        const Result<JsonValue> dump = dumpFile(file(name, data));
        if (!dump) {
            ADD_FAILURE() << dump.error().message.toStdString();
            return {};
        }
        lastText = json::toText(dump.value());
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(lastText, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << lastText.toStdString();
        EXPECT_TRUE(doc.isObject());
        return doc.object();
    }

    QTemporaryDir dir;
    QByteArray lastText;
};

}  // namespace rad::test
