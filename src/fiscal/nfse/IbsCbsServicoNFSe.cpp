#include "fiscal/nfse/IbsCbsServicoNFSe.h"

#include "core/Instalacao.h"
#include "fiscal/nfse/ConfigNFSeZv.h"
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

// A rate of the set-up's table (ten-thousandths of a percent) as the model's percent.
double percentual(qint64 v)
{
    return static_cast<double>(v) / 10000.0;
}

} // namespace

zvnfs::Nacional::TIbsCbs DoServico(const QSqlDatabase& db, const TConfigNFSeZv& cfg, const QDate& dCompet)
{
    zvnfs::Nacional::TIbsCbs t;
    t.sClassTrib = codigo("NFSe/Nacional/cClassTrib", "000001", 6);
    // The class's own CST, as the shipped table gives it; the setting only for a class it lacks.
    const std::optional<IbsCbs::TClassificacao> classe = IbsCbs::Classificacao(db, t.sClassTrib);
    t.sCst = classe ? classe->sCst : codigo("NFSe/Nacional/CST", "000", 3);
    t.sIndOp = codigo("NFSe/Nacional/cIndOp", "100301", 6);
    if (const std::optional<IbsCbs::TAliquotasAno> ano = IbsCbs::AliquotasDoAno(db, dCompet.year())) {
        t.pIbsUf = percentual(ano->iIbsUF);
        t.pIbsMun = percentual(ano->iIbsMun);
        t.pCbs = ano->cbs ? percentual(*ano->cbs) : cfg.dAlqCbs;
    } else {
        t.pCbs = cfg.dAlqCbs;
    }
    return t;
}

} // namespace IbsCbsServicoNFSe
