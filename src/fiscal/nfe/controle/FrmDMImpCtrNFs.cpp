#include "fiscal/nfe/controle/FrmDMImpCtrNFs.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/nfe/controle/ListaCtrNF.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QDateTime>
#include <QHash>

namespace {

// Documents read per statement: the codes go as bound values, well under the engine's limit.
constexpr int kLoteFrmDMImpCtrNFs = 200;

const QString kDataFrmDMImpCtrNFs = QStringLiteral("dd/MM/yyyy");

} // namespace

TFrmDMImpCtrNFs::TFrmDMImpCtrNFs(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpCtrNFs::~TFrmDMImpCtrNFs() = default;

TDadosRelatorio TFrmDMImpCtrNFs::QryCabNFE()
{
    QHash<int, QVariantMap> porCodigo;
    for (qsizetype ini = 0; ini < codigos.size(); ini += kLoteFrmDMImpCtrNFs) {
        const QList<int> parte = codigos.mid(ini, kLoteFrmDMImpCtrNFs);
        QVariantList valores;
        QStringList marcas;
        for (const int c : parte) {
            valores << c;
            marcas << QStringLiteral("?");
        }
        QSqlQuery q = Sql::Consulta(
            m_principal.DBAUTO(),
            QStringLiteral("SELECT C.CM_COD_DANFE, C.CM_DAT_EMI, C.CM_NUM_NF, C.CM_SER_IE, C.CM_RAZ_SOC, C.CM_NAT_OPE, "
                           "C.CM_TOT_NF, L.CM_STA_TUS FROM TAB_CAB_DANFE C LEFT JOIN TAB_LOTE_DANFE L ON "
                           "L.CM_COD_DANFE = C.CM_COD_DANFE WHERE C.CM_COD_DANFE IN (%1)")
                .arg(marcas.join(QLatin1Char(','))),
            valores);
        for (QVariantMap& linha : TDadosRelatorio::MapasDaConsulta(q, true)) {
            linha.insert(s("STATUS"), TextoStatusCtrNF(linha.value(s("CM_STA_TUS")).toString(), bNFCe));
            porCodigo.insert(linha.value(s("CM_COD_DANFE")).toInt(), linha);
        }
    }
    // In the list's order, as the user sees them.
    QList<QVariantMap> linhas;
    linhas.reserve(codigos.size());
    for (const int c : std::as_const(codigos)) {
        const auto it = porCodigo.constFind(c);
        if (it != porCodigo.cend())
            linhas << *it;
    }
    return TDadosRelatorio::DasLinhas(linhas);
}

std::unique_ptr<TRelatorio> TFrmDMImpCtrNFs::Relatorio()
{
    auto r = TRelatorio::Carrega(m_principal, s("ImpCtrNF"), [this] { return QryCabNFE(); }, m_sErro);
    if (!r)
        return nullptr;
    m_principal.AbreAut();
    r->DefineParametro(s("CM_FAN_TAS"), m_principal.QryAut.Texto(s("CM_FAN_TAS")));
    r->DefineParametro(s("lblDatIni"), sDatIni);
    r->DefineParametro(s("lblDatFim"), sDatFim);
    r->DefineParametro(s("lblNF"), sNF);
    r->DefineParametro(s("lblTotal"), sTotal);
    r->DefineParametro(s("emissao"), QDateTime::currentDateTime().toString(kDataFrmDMImpCtrNFs + s(" hh:mm")));
    return r;
}

bool TFrmDMImpCtrNFs::Imprimir(QWidget* pai)
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_sErro, pai);
}

void ImprimeRelacaoCtrNF(IListaCtrNF& lista)
{
    const QList<int> codigos = lista.CodigosListados();
    if (codigos.isEmpty()) {
        lista.Mensagens().Aviso(lista.bNFCe() ? s("Nenhuma NFC-e selecionada!") : s("Nenhuma NF-e selecionada!"), kAviso);
        return;
    }
    TFrmDMImpCtrNFs dm(lista.Principal());
    dm.codigos = codigos;
    dm.bNFCe = lista.bNFCe();
    dm.sDatIni = lista.DataIni().toString(kDataFrmDMImpCtrNFs);
    dm.sDatFim = lista.DataFim().toString(kDataFrmDMImpCtrNFs);
    dm.sNF = lista.bNFCe() ? s("NFC-E") : s("NF-E");
    dm.sTotal = lista.TextoTotal();
    if (!dm.Imprimir(lista.Janela()) && !dm.Erro().isEmpty())
        lista.Mensagens().Aviso(dm.Erro(), kAviso);
}
