#include "fiscal/nfse/IbsCbsServicoNFSe.h"

#include "core/Instalacao.h"
#include "taxes/IbsCbs.h"

#include <QRegularExpression>

#include <optional>

namespace IbsCbsServicoNFSe {

namespace {

QString codigo(const char* chave, const char* padrao, int digitos)
{
    const QString v = Instalacao::Config(QLatin1String(chave), QLatin1String(padrao)).toString().trimmed();
    return QRegularExpression(QStringLiteral("^[0-9]{%1}$").arg(digitos)).match(v).hasMatch() ? v : QString::fromLatin1(padrao);
}

} // namespace

zvnfs::Nacional::TIbsCbs DoServico(const QSqlDatabase& db)
{
    zvnfs::Nacional::TIbsCbs t;
    t.sClassTrib = codigo("NFSe/Nacional/cClassTrib", "000001", 6);
    // The class's own CST, as the shipped table gives it; the setting only for a class it lacks.
    const std::optional<IbsCbs::TClassificacao> classe = IbsCbs::Classificacao(db, t.sClassTrib);
    t.sCst = classe ? classe->sCst : codigo("NFSe/Nacional/CST", "000", 3);
    t.sIndOp = codigo("NFSe/Nacional/cIndOp", "100301", 6);
    return t;
}

} // namespace IbsCbsServicoNFSe
