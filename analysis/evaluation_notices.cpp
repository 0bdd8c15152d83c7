#include "analysis/evaluation_notices.h"

#include "core/context.h"

namespace rad {

void EvaluationNotices::constantsNotSet(Context& ctx) {
    const bool first = !constantsNotSet_;
    constantsNotSet_ = true;
    if (!first || telling_ != Telling::Operator) return;
    ctx.op.message({QStringLiteral("Štatistické konštanty nie sú nastavené, NVA a NDA sa "
                                   "nevypočítali.\rNastavte ich v dialógu \"Štatistika\"."),
                    QStringLiteral("Pozor"), Icon::Exclamation});
}

}  // namespace rad
