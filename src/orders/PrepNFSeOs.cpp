#include "orders/PrepNFSeOs.h"

#include "fiscal/nfse/comum/EmitenteNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/FamiliasNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"

#include <QDialog>

namespace {

// The family's RPS table as the state's writer has it: its state column and the codes it stores.
const TTabelaRpsNFSe& tabelaRps(const FamiliasNFSe::TFamilia& f)
{
    for (const TTabelaRpsNFSe& t : TabelasRpsNFSe::kTodas)
        if (t.sTabela == QLatin1String(f.sTabelaRps))
            return t;
    throw TErroProgramacao(QStringLiteral("NFS-e family without an RPS table: ") + QLatin1String(f.sSistema));
}

// The order's newest RPS of the family: its key and whether it counts as cancelled; -1 when none.
int rpsDaOs(TDMPrincipal& p, const TTabelaRpsNFSe& t, int iCodOS, bool& bCancelado)
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 %1, %2 FROM %3 WHERE CM_COD_OS = ? ORDER BY %1 DESC")
                                    .arg(t.sChave, t.sColuna, t.sTabela),
                                {iCodOS});
    if (!q.next())
        return -1;
    bCancelado = t.Eh(q.value(1).toString(), TSituacaoRps::Cancelado);
    return q.value(0).toInt();
}

} // namespace

TPrepNFSeOs::TPrepNFSeOs(TDMPrincipal& principal, QWidget* pai) : m_p(principal), m_pai(pai)
{
    PedeTexto = EmitenteNFSe::CaixaDeTexto(m_pai);
}

TPrepNFSeOs::TFim TPrepNFSeOs::Executa(int iCodOS)
{
    using namespace FamiliasNFSe;
    iCodRpsAberto = -1;
    IMensagens& msg = m_p.Mensagens();
    const QString sSistema = SistemaDaEmpresa(m_p);
    if (sSistema == kSemSistema) {
        OfereceListaCidades(m_p, m_pai);
        return TFim::SemSistema;
    }
    const TFamilia* f = Familia(sSistema);
    if (!f || !Janelas::Existe(QString::fromLatin1(f->sJanelaPrep))) {
        AvisaIndisponivel(m_p, sSistema);
        return TFim::Indisponivel;
    }
    QSqlQuery os = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_COD_CLI, CM_VAL_SVS, CM_DES_SV, CM_VAL_PCS, CM_DES_PC, CM_VAL_DES FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS});
    if (!os.next())
        return TFim::SemOrdem;
    if (!EmitenteNFSe::Confere(m_p, PedeTexto, EmitenteNFSe::TTexto::Preparacao))
        return TFim::Emitente;

    const QString sTabelaCfg = QString::fromLatin1(f->sTabelaCfg);
    if (Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(sTabelaCfg)).toInt() == 0) {
        auto cfg = Janelas::CriaModal(QString::fromLatin1(f->sJanelaCfg), m_p, m_pai, {}, TextoIndisponivel(sSistema));
        if (!cfg)
            return TFim::Indisponivel;
        if (cfg->exec() == QDialog::Rejected) {
            msg.Aviso(s("É necessário configurar a NFs-e antes de utilizá-la.\nTente novamente e o sistema irá abrir a janela de "
                        "configuração."),
                      kAviso);
            return TFim::SemConfiguracao;
        }
    }

    TPedidoPrep pedido;
    pedido.iCodOs = iCodOS;
    pedido.iCodCli = os.value(0).toInt();
    pedido.iTotSv = Dinheiro::Centavos(os.value(1));
    // The services' own discount and their share of the order's general one.
    pedido.iTotDesc = ValoresPagosNFSe::DescontoDosServicos(TCentavos::DeColuna(os.value(3)), TCentavos::DeColuna(os.value(4)),
                                                            TCentavos::DeColuna(os.value(1)), TCentavos::DeColuna(os.value(2)),
                                                            TCentavos::DeColuna(os.value(5)))
                          .Centavos();
    bool bCancelado = false;
    const TTabelaRpsNFSe& rps = tabelaRps(*f);
    pedido.iCodRps = f->bRpsNaJanela ? -1 : rpsDaOs(m_p, rps, iCodOS, bCancelado);
    if (pedido.iCodRps > 0 && bCancelado
        && msg.Pergunta(s("Essa NFS-e foi cancelada. Deseja criar uma nova NFS-e para essa OS e reenviá-la(com um novo "
                          "número/correções etc)."),
                        kAviso)) {
        // Detached only while it is still this order's cancelled RPS; another station may have
        // done it already, and then the order's RPS is whatever is there now.
        const QStringList cancelados = rps.codigos.Lidos(TSituacaoRps::Cancelado);
        QVariantList valores{pedido.iCodRps, iCodOS};
        for (const QString& c : cancelados)
            valores << c;
        TUnitOfWork u(m_p.DBAUTO());
        ExecutaComando(m_p.DBAUTO(),
                       QStringLiteral("UPDATE %1 SET CM_COD_OS = -1 WHERE %2 = ? AND CM_COD_OS = ? AND %3 IN (%4)")
                           .arg(rps.sTabela, rps.sChave, rps.sColuna,
                                Sql::Marcadores(cancelados.size())),
                       valores);
        u.Confirma();
        pedido.iCodRps = rpsDaOs(m_p, rps, iCodOS, bCancelado);
    }
    iCodRpsAberto = pedido.iCodRps;
    return AbrePreparacao(m_p, m_pai, *f, pedido) ? TFim::Preparacao : TFim::Indisponivel;
}
