#include "fiscal/nfse/IbsCbsServicoNFSe.h"

#include "core/Instalacao.h"
#include "fiscal/nfse/ConfigNFSeZv.h"

#include <QRegularExpression>

namespace IbsCbsServicoNFSe {

namespace {

QString codigo(const char* chave, const char* padrao, int digitos)
{
    const QString v = Instalacao::Config(QLatin1String(chave), QLatin1String(padrao)).toString().trimmed();
    return QRegularExpression(QStringLiteral("^[0-9]{%1}$").arg(digitos)).match(v).hasMatch() ? v : QString::fromLatin1(padrao);
}

double taxa(const char* chave, double padrao)
{
    bool ok = false;
    const double v = Instalacao::Config(QLatin1String(chave), padrao).toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && v >= 0 ? v : padrao;
}

} // namespace

zvnfs::Nacional::TIbsCbs DoServico(const TConfigNFSeZv& cfg, const QDate&)
{
    zvnfs::Nacional::TIbsCbs t;
    t.sCst = codigo("NFSe/Nacional/CST", "000", 3);
    t.sClassTrib = codigo("NFSe/Nacional/cClassTrib", "000001", 6);
    t.sIndOp = codigo("NFSe/Nacional/cIndOp", "100301", 6);
    t.pIbsUf = taxa("NFSe/Nacional/AliquotaIBSUF", 0.05);
    t.pIbsMun = taxa("NFSe/Nacional/AliquotaIBSMun", 0.05);
    t.pCbs = cfg.dAlqCbs;
    return t;
}

} // namespace IbsCbsServicoNFSe
