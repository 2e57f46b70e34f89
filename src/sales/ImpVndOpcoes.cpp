#include "sales/ImpVndOpcoes.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "sales/Venda.h"
#include "context/DMPrincipal.h"
#include "context/TextoArquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ImpVndOpcoes {

QString TipoCaminho(int iMilimetros) { return s("IMPRESSÃO DA VENDA %1MM").arg(iMilimetros); }

bool StatusFechado(const QString& sStatus) { return TVenda::StatusFechado(sStatus); }

bool PodeAlterarVenda(TDMPrincipal& principal, int iCodVnd)
{
    const QString st =
        Sql::Primeiro(principal.DBAUTO(), s("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd}).toString().trimmed();
    if (!StatusFechado(st))
        return true;
    principal.Mensagens().Aviso(s("Essa venda está marcada como: ") + st + s(",") + s(" ") + s("Portanto não pode ser alterada."), kAviso);
    return false;
}

QString ObsGravavel(const QString& sObs)
{
    QString t = sObs;
    t.remove(QLatin1Char('\t'));
    return t.left(kMaxObs);
}

void GravaObs(TDMPrincipal& principal, int iCodVnd, const QString& sObs)
{
    Sql::Consulta(principal.DBAUTO(), s("UPDATE TAB_VND_BAL SET CM_OBS_VND = ? WHERE CM_COD_VND = ?"), {ObsGravavel(sObs), iCodVnd});
}

bool Venda(const QVariantMap& vnd) { return vnd.value(s("CM_TIPO")).toString().trimmed() == s("VENDA"); }

ImpVnd TipoImpressao(const QVariantMap& vnd)
{
    const bool bBalcao = vnd.value(s("CM_COD_CLI")).toInt() < 2;
    if (Venda(vnd))
        return bBalcao ? ImpVnd::VendaBalcao : ImpVnd::VendaCli;
    return bBalcao ? ImpVnd::OrcamentoBalcao : ImpVnd::OrcamentoCli;
}

QString NomePDF(const QVariantMap& vnd) { return s("VND_") + vnd.value(s("CM_NUM_ORC")).toString().trimmed(); }

QString ArquivoPDFEmail(const QVariantMap& vnd)
{
    // GeraNomeArqPDF gives this station's folder; a sale and a quote of the same number each get
    // a folder of their own there, so that neither is mailed in the other's place.
    const QString sBase = Texto::GeraNomeArqPDF(NomePDF(vnd));
    const QFileInfo fi(sBase);
    const QString pasta = fi.path() + (Venda(vnd) ? s("/VENDA") : s("/ORCAMENTO"));
    QDir().mkpath(pasta);
    const QString sArquivo = pasta + QLatin1Char('/') + fi.fileName() + s(".pdf");
    QFile::remove(sArquivo);
    return sArquivo;
}

void RemovePDFEmail(const QString& sArquivo)
{
    if (sArquivo.isEmpty())
        return;
    QFile::remove(sArquivo);
    QDir().rmdir(QFileInfo(sArquivo).path()); // only when nothing else is in it
}

int Inteiro(const QString& sTexto, int iPadrao)
{
    bool ok = false;
    const int n = sTexto.trimmed().toInt(&ok);
    return ok ? n : iPadrao;
}

} // namespace ImpVndOpcoes
