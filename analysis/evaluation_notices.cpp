#include "analysis/evaluation_notices.h"

#include <QCoreApplication>

#include "core/context.h"

namespace rad {

void EvaluationNotices::constantsNotSet(Context& ctx) {
    const bool first = !constantsNotSet_;
    constantsNotSet_ = true;
    if (!first || telling_ != Telling::Operator) return;
    ctx.op.message(
        {QCoreApplication::translate("Analysis",
                                     "Štatistické konštanty nie sú nastavené, NVA a NDA sa "
                                     "nevypočítali.\rNastavte ich v dialógu \"Štatistika\"."),
         QCoreApplication::translate("Analysis", "Pozor"), Icon::Exclamation});
}

}  // namespace rad
