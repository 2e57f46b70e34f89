#include "fiscal/nfe/controle/AcoesCtrNF.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "dfe/core/ChaveAcesso.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/nfe/controle/ListaCtrNF.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/legado/ModuloNFE.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString& nenhumaSelecionadaAcoesCtrNF()
{
    static const QString t = s("Nenhuma NF-e selecionada.");
    return t;
}

// What the actions read of the header.
struct TCabecalhoAcoesCtrNF {
    bool bExiste = false;
    QString sChave, sProtocolo;
    QVariant codCli, codFor;
    qint64 iNumero = 0;
};

TCabecalhoAcoesCtrNF leCabecalhoAcoesCtrNF(const QSqlDatabase& db, int iCodDanfe)
{
    TCabecalhoAcoesCtrNF c;
    QSqlQuery q = Sql::Consulta(db,
                                s("SELECT CM_CHA_VE_NFE, CM_PRT_COL, CM_COD_CLI, CM_COD_FOR, CAST(CM_NUM_NF AS BIGINT) "
                                  "FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                {iCodDanfe});
    if (!q.next())
        return c;
    c.bExiste = true;
    c.sChave = q.value(0).toString().trimmed();
    c.sProtocolo = q.value(1).toString().trimmed();
    c.codCli = q.value(2);
    c.codFor = q.value(3);
    c.iNumero = q.value(4).toLongLong();
    return c;
}

// A found key becomes the document's when it has none yet; a key already there is never changed
// (another station may have completed it meanwhile). True when the document has a key now.
bool completaChaveAcoesCtrNF(const QSqlDatabase& db, int iCodDanfe, TCabecalhoAcoesCtrNF& c, const QString& sCandidata)
{
    const QString sChave = zvAuxiliar::CaracteresDaChave(sCandidata);
    if (!c.sChave.isEmpty() || sChave.isEmpty())
        return !c.sChave.isEmpty();
    ExecutaComando(db,
                   s("UPDATE TAB_CAB_DANFE SET CM_CHA_VE_NFE = ? WHERE CM_COD_DANFE = ? "
                     "AND (CM_CHA_VE_NFE IS NULL OR TRIM(CM_CHA_VE_NFE) = '')"),
                   {sChave, iCodDanfe});
    c.sChave = sChave;
    return true;
}

// A document without a key whose batch has a receipt: the key of the authorised document of that
// receipt, asked of the legacy emitter.
void chaveDoReciboAcoesCtrNF(IListaCtrNF& lista, int iCodDanfe, TCabecalhoAcoesCtrNF& c, const TLoteCtrNF& l)
{
    if (!c.sChave.isEmpty() || !l.bRecibo)
        return;
    const QString sChave = ModuloNFELegado(lista.Principal(), lista.Mensagens()).DescobreChave(l.sRecibo);
    completaChaveAcoesCtrNF(lista.Principal().DBAUTO(), iCodDanfe, c, sChave);
}

// Whether the document has cancellation requests (a database from before them has none).
bool temCancelamentosAcoesCtrNF(TDMPrincipal& principal, int iCodDanfe)
{
    if (!principal.TemTabela(s("TAB_CANC_NFE")))
        return false;
    return Sql::Primeiro(principal.DBAUTO(), s("SELECT COUNT(*) FROM TAB_CANC_NFE WHERE CM_COD_DANFE = ?"), {iCodDanfe}).toInt() > 0;
}

// The return of goods linked to a cancelled document offered for deletion: its lines and header go
// together or not at all (a return left without its lines would lie about the stock).
void ofereceExcluirDevolucaoAcoesCtrNF(IListaCtrNF& lista, int iCodDanfe)
{
    const QSqlDatabase db = lista.Principal().DBAUTO();
    const QVariant dev = Sql::Primeiro(db,
                                       s("SELECT FIRST 1 CM_COD_DEV FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ? "
                                         "AND CM_COD_DEV > 0 ORDER BY CM_COD_CTR_DANFE"),
                                       {iCodDanfe});
    if (!dev.isValid() || dev.isNull())
        return;
    if (!lista.Mensagens().Pergunta(s("Existe uma devolução relacionada a essa NF-E. Deseja apagar essa devolução?"), kPergunta))
        return;
    const int iCodDev = dev.toInt();
    TUnitOfWork uow(db);
    ExecutaComando(db, s("DELETE FROM TAB_ITE_DEV WHERE CM_COD_DEV = ?"), {iCodDev});
    ExecutaComando(db, s("DELETE FROM TAB_CAD_DEV WHERE CM_COD_DEV = ?"), {iCodDev});
    uow.Confirma();
    lista.Mensagens().Informacao(s("A devolução relacionada foi excluída com sucesso."), kInformacao);
}

// The module the list loaded; loaded now when it has none.
TFrmNovoModuloNFE* moduloAcoesCtrNF(IListaCtrNF& lista)
{
    if (!lista.Modulo())
        lista.CarregaModuloNFE();
    return lista.Modulo();
}

// The progress window with the e-mail's note, held a second while the window messages are
// processed, then closed.
void notaEmailAcoesCtrNF(IListaCtrNF& lista, const QString& sTexto)
{
    TFrmMsgNFE nota(lista.Principal(), lista.Janela());
    nota.SetMensagem(sTexto);
    nota.show();
    QCoreApplication::processEvents();
    QEventLoop espera;
    QTimer::singleShot(1000, &espera, &QEventLoop::quit);
    espera.exec();
    nota.close();
    QCoreApplication::processEvents();
}

// The e-mail's common start: a document, and the user's yes. Its code, 0 when it stops.
int iniciaEmailAcoesCtrNF(IListaCtrNF& lista)
{
    const int iCod = lista.CodDanfeAtual();
    if (iCod <= 0) {
        lista.Mensagens().Aviso(nenhumaSelecionadaAcoesCtrNF(), kAviso);
        return 0;
    }
    if (!lista.Mensagens().Pergunta(s("Deseja enviar essa NF-e por E-MAIL?"), kPergunta))
        return 0;
    return iCod;
}

// The document mailed to sPara by the list's model; "Enviado com sucesso." only when the e-mail
// window reports the mail sent.
void enviaEmailAcoesCtrNF(IListaCtrNF& lista, int iCod, const QString& sPara)
{
    TFrmNovoModuloNFE* m = moduloAcoesCtrNF(lista);
    if (!m)
        return;
    const bool bEnviado = lista.bNFCe() ? m->EnviarNFCEporEmail(iCod, sPara) : m->EnviarNFEporEmail(iCod, sPara);
    if (bEnviado)
        lista.Mensagens().Aviso(s("Enviado com sucesso."), kAviso);
}

} // namespace

void TAcoesCtrNF::BtnCancelarClick()
{
    IMensagens& msg = m_lista.Mensagens();
    TDMPrincipal& principal = m_lista.Principal();
    const QSqlDatabase db = principal.DBAUTO();
    const int iCod = m_lista.CodDanfeAtual();
    TCabecalhoAcoesCtrNF cab = iCod > 0 ? leCabecalhoAcoesCtrNF(db, iCod) : TCabecalhoAcoesCtrNF{};
    if (!cab.bExiste) {
        msg.Informacao(nenhumaSelecionadaAcoesCtrNF(), kInformacao);
        return;
    }
    const TLoteCtrNF lote = LeLoteCtrNF(db, iCod);
    // An NF-e that already has cancellation requests opens them whatever its status; the NFC-e
    // list goes by the status alone.
    if (lote.bExiste && !lote.Autorizado() && (m_lista.bNFCe() || !temCancelamentosAcoesCtrNF(principal, iCod))) {
        msg.Informacao(s("Essa NF-e não está autorizada, portanto, o cancelamento não pode ser criado."), kInformacao);
        return;
    }
    chaveDoReciboAcoesCtrNF(m_lista, iCod, cab, lote);
    if (cab.sProtocolo.isEmpty()) {
        msg.Aviso(s("Essa NF-e está sem o protocolo de autorização. Consulte a situação dessa NF-e na receita antes de "
                    "gerar um cancelamento."),
                  kAviso);
        return;
    }
    Janelas::AbreModalEsmaecido(s("TFrmCancelamentoNFE"), principal, m_lista.Janela(), {{"iCodDanfe", iCod}});
    if (LeLoteCtrNF(db, iCod).sStatus == Codigo(TStatusLoteNFe::Cancelada))
        ofereceExcluirDevolucaoAcoesCtrNF(m_lista, iCod);
    m_lista.Filtra();
}

void TAcoesCtrNF::CartadeCorreo1Click()
{
    if (m_lista.bNFCe())
        return;
    IMensagens& msg = m_lista.Mensagens();
    TDMPrincipal& principal = m_lista.Principal();
    const QSqlDatabase db = principal.DBAUTO();
    const int iCod = m_lista.CodDanfeAtual();
    TCabecalhoAcoesCtrNF cab = iCod > 0 ? leCabecalhoAcoesCtrNF(db, iCod) : TCabecalhoAcoesCtrNF{};
    if (!cab.bExiste) {
        msg.Informacao(nenhumaSelecionadaAcoesCtrNF(), kInformacao);
        return;
    }
    const TLoteCtrNF lote = LeLoteCtrNF(db, iCod);
    if (!lote.bExiste) {
        msg.Informacao(s("Lote não localizado. É necessário transmitir a NF-e antes de criar uma CARTA DE CORREÇÃO."),
                       kInformacao);
        return;
    }
    if (!lote.Autorizado()) {
        msg.Informacao(s("Essa NF-e não está autorizada, portanto, a CARTA DE CORREÇÃO não pode ser criada."), kInformacao);
        return;
    }
    chaveDoReciboAcoesCtrNF(m_lista, iCod, cab, lote);
    if (cab.sChave.isEmpty()
        && !completaChaveAcoesCtrNF(db, iCod, cab, ModuloNFELegado(principal, msg).DevolveChaveNFE(iCod))) {
        msg.Aviso(s("Não foi possivel determinar a chave dessa NF-e"), kAviso);
        return;
    }
    Janelas::AbreModalEsmaecido(s("TFrmCartaCorrecaoNFE"), principal, m_lista.Janela(), {{"iCodDanfe", iCod}});
}

void TAcoesCtrNF::BtnInutClick()
{
    Janelas::AbreModalEsmaecido(s("TFrmInutiNFE"), m_lista.Principal(), m_lista.Janela(), {{"sModelo", m_lista.Modelo()}});
}

void TAcoesCtrNF::BtnImprimirDanfeClick()
{
    IMensagens& msg = m_lista.Mensagens();
    const int iCod = m_lista.CodDanfeAtual();
    if (iCod <= 0) {
        msg.Informacao(nenhumaSelecionadaAcoesCtrNF(), kInformacao);
        return;
    }
    const TLoteCtrNF lote = LeLoteCtrNF(m_lista.Principal().DBAUTO(), iCod);
    if (lote.bExiste && !lote.Autorizado()) {
        msg.Informacao(m_lista.bNFCe() ? s("Essa NFC-e não está autorizada. DANFE não pode ser impresso.")
                                       : s("Essa NF-e não está autorizada. DANFE não pode ser impresso."),
                       kInformacao);
        return;
    }
    if (!msg.Pergunta(s("Deseja imprimir o DANFE?"), kPergunta))
        return;
    NovoImprimeDanfe();
}

void TAcoesCtrNF::NovoImprimeDanfe()
{
    const int iCod = m_lista.CodDanfeAtual();
    if (iCod <= 0)
        return;
    TFrmNovoModuloNFE* m = moduloAcoesCtrNF(m_lista);
    if (!m)
        return;
    if (m_lista.bNFCe())
        m->ImprimeNFCE(iCod, CarregaConfigNFe(m_lista.Principal().DBAUTO()).sImpNFCe, true, {});
    else
        m->ImprimirNFE(iCod, false, {});
}

void TAcoesCtrNF::BtnPreValidaClick()
{
    IMensagens& msg = m_lista.Mensagens();
    const QSqlDatabase db = m_lista.Principal().DBAUTO();
    const int iCod = m_lista.CodDanfeAtual();
    const TCabecalhoAcoesCtrNF cab = iCod > 0 ? leCabecalhoAcoesCtrNF(db, iCod) : TCabecalhoAcoesCtrNF{};
    if (!cab.bExiste) {
        msg.Aviso(nenhumaSelecionadaAcoesCtrNF(), kAviso);
        return;
    }
    TPedidoArquivoCtrNF pedido;
    pedido.sObjeto = s("SavePdf");
    pedido.sFiltro = s("Documento *.pdf (*.pdf)");
    pedido.sExtensao = s("PDF");
    pedido.sNome = s("NFE_") + QString::number(cab.iNumero).rightJustified(9, QLatin1Char('0'));
    const QString sArquivo = m_lista.PedeArquivoSalvar(pedido);
    if (sArquivo.isEmpty())
        return;
    // The document is checked before the user's file is touched: a refused document leaves an
    // existing file as it was.
    const TLoteCtrNF lote = LeLoteCtrNF(db, iCod);
    if (!lote.bExiste)
        return;
    if (!lote.Autorizado()) {
        msg.Aviso(s("Você só pode enviar NF-e com uso autorizado."), kAviso);
        return;
    }
    if (QFileInfo::exists(sArquivo)) {
        if (!msg.Pergunta(s("Já existe um arquivo com o mesmo nome escolhido. Deseja substituí-lo?"), kPergunta))
            return;
        // A file that stays would pass for the new one.
        if (!QFile::remove(sArquivo)) {
            msg.Aviso(s("Não foi possível gerar o PDF. Tente novamente."), kAviso);
            return;
        }
    }
    TFrmNovoModuloNFE* m = moduloAcoesCtrNF(m_lista);
    if (!m)
        return;
    // Only a file that is there counts as written.
    const bool bGerou = (m_lista.bNFCe() ? m->ImprimeNFCE(iCod, s("PDF"), true, sArquivo) : m->ImprimirNFE(iCod, true, sArquivo))
                        && QFileInfo::exists(sArquivo);
    if (bGerou)
        msg.Informacao(s("Arquivo PDF gerado com sucesso!"), kInformacao);
    else
        msg.Aviso(s("Não foi possível gerar o PDF. Tente novamente."), kAviso);
}

void TAcoesCtrNF::Paraemailspeddodestinatario2Click()
{
    const int iCod = iniciaEmailAcoesCtrNF(m_lista);
    if (!iCod)
        return;
    const QSqlDatabase db = m_lista.Principal().DBAUTO();
    const TCabecalhoAcoesCtrNF cab = leCabecalhoAcoesCtrNF(db, iCod);
    // A supplier's document when CM_COD_FOR names one; otherwise the customer's (-1 and 0 name
    // none: the NFC-e's customer choice writes 0).
    const bool bFornecedor = !cab.codFor.isNull() && cab.codFor.toInt() > 0;
    const QVariant para =
        bFornecedor ? Sql::Primeiro(db, s("SELECT CM_MAIL_SPED FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {cab.codFor})
                    : Sql::Primeiro(db, s("SELECT CM_MAIL_SPED FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {cab.codCli});
    notaEmailAcoesCtrNF(m_lista, m_lista.bNFCe() ? s("Enviando NFC-e por e-mail...") : s("Enviando NF-e por e-mail..."));
    // An empty address goes on: the e-mail window asks for one.
    enviaEmailAcoesCtrNF(m_lista, iCod, para.toString());
}

void TAcoesCtrNF::Paraemailcadastrodaempresa2Click()
{
    const int iCod = iniciaEmailAcoesCtrNF(m_lista);
    if (!iCod)
        return;
    TDMPrincipal& principal = m_lista.Principal();
    principal.AbreAut();
    const QString sPara = principal.QryAut.Texto(s("CM_MAIL"));
    if (sPara.trimmed().isEmpty()) {
        m_lista.Mensagens().Aviso(s("Nenhum e-mail informado no cadastro da empresa."), kAviso);
        return;
    }
    notaEmailAcoesCtrNF(m_lista, s("Enviando NF-e por e-mail..."));
    enviaEmailAcoesCtrNF(m_lista, iCod, sPara);
}

void TAcoesCtrNF::Paraoutroemailinformarmanualmente1Click()
{
    const int iCod = iniciaEmailAcoesCtrNF(m_lista);
    if (!iCod)
        return;
    QString sPara;
    if (!m_lista.PedeTexto(s("Informe o e-mail"), s("INFORMAR"), sPara) || sPara.trimmed().isEmpty()) {
        m_lista.Mensagens().Aviso(s("Nenhum e-mail informado."), kAviso);
        return;
    }
    notaEmailAcoesCtrNF(m_lista, s("Enviando NF-e por e-mail..."));
    enviaEmailAcoesCtrNF(m_lista, iCod, sPara);
}
