/*
 * Turns a path builder name problem into one English line for radtool: each problem except None
 * and Empty puts the quoted name, as the path builder shows it, before its reason.
 */
#include "name_problem.h"

namespace rad {

QString nameProblemText(paths::NameProblem problem, const QString& name) {
    const QString head =
        QStringLiteral("\"%1\" cannot be a file name: ").arg(paths::shownName(name));
    switch (problem) {
        case paths::NameProblem::None:
            return {};
        // Empty is the one problem stated without the quoted name in front.
        case paths::NameProblem::Empty:
            return QStringLiteral("an empty name cannot be a file name");
        case paths::NameProblem::Separator:
            return head + QStringLiteral("it holds / or \\");
        case paths::NameProblem::FolderName:
            return head + QStringLiteral(". and .. name folders");
        case paths::NameProblem::ControlCharacter:
            return head + QStringLiteral("it holds a control character (shown as ?)");
        case paths::NameProblem::TooLong:
            return head +
                   QStringLiteral("it is longer than %1 bytes").arg(paths::kMaxFileNameBytes);
    }
    // Reached only for a value outside the listed enumerators, and gives an empty text like None.
    return {};
}

}  // namespace rad
