// The control lists' consults of the current document. What the office has stored is repaired
// only from what the authority says: the batch consult waits a bounded number of rounds, a batch
// the authority does not know goes only when its key is unknown too, a document sent whose answer
// never came (no receipt) is consulted by its key, one the authority does not know is sent again
// only on the user's word and what that send brings is recorded, an authorisation is never taken
// back because the local copy of the XML cannot be read, and an imported protocol is recorded as
// the module records any authorisation (the receipt time whole), only when it carries the digest
// of the signed XML stored for the document.
#include "fiscal/nfe/controle/ConsultasCtrNF.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/core/ChaveAcesso.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/nfe/controle/AcoesCtrNF.h"
#include "fiscal/nfe/controle/ListaCtrNF.h"
#include "fiscal/nfe/controle/SuporteCtrNF.h"
#include "fiscal/nfe/emissao/DesfechoNFe.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/LoteNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/emissao/XmlGuardadoNFe.h"
#include "fiscal/nfe/preparacao/FonteNFe.h"
#include "fiscal/nfe/preparacao/PassosTransmissaoNFe.h"
#include "context/DMPrincipal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QSqlQuery>
#include <QTimer>

#include <exception>
#include <functional>

namespace {

// What the consults read of the document's header.
struct TCabConsultasCtrNF {
    QString sChave;
    int iTipAmb = 0, iTipEmi = 0, iNumNF = 0;
    QString sXml; // the stored XML, by the emission type's column
};

TCabConsultasCtrNF leCabConsultasCtrNF(const QSqlDatabase& db, int iCodDanfe)
{
    TCabConsultasCtrNF c;
    QSqlQuery q = Sql::Consulta(db,
                                s("SELECT CM_CHA_VE_NFE, CM_TIP_AMB, CM_TIP_EMI, CM_NUM_NF, CM_XML_ENTRG, CM_XML_SCAN, "
                                  "CM_XML_DPEC FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                {iCodDanfe});
    if (!q.next())
        throw TErroBanco(s("A NF-e de código %1 não foi encontrada.").arg(iCodDanfe));
    c.sChave = q.value(0).toString().trimmed();
    c.iTipAmb = q.value(1).toInt();
    c.iTipEmi = q.value(2).toInt();
    c.iNumNF = q.value(3).toInt();
    c.sXml = QString::fromUtf8(q.value(XmlGuardadoNFe::Coluna(c.iTipEmi)).toByteArray());
    return c;
}

// The key a document is consulted by: its header's, or the one of its stored XML when the header
// has none (a send whose answer never came keeps the key in what it signed).
QString chaveConsultasCtrNF(const TCabConsultasCtrNF& cab)
{
    return !cab.sChave.isEmpty() ? zvAuxiliar::CaracteresDaChave(cab.sChave) : XmlGuardadoNFe::ChaveDoXml(cab.sXml);
}

// The batch row's status; a document without one has no status to write (what the module
// recorded of the consult stands all the same).
void gravaStatusConsultasCtrNF(TDMPrincipal& p, const TLoteCtrNF& lote, TTransicaoLoteNFe transicao)
{
    if (!lote.bExiste)
        return;
    TUnitOfWork uow(p.DBAUTO());
    TLoteNFe(p).Passa(transicao, lote.iCodDanfe);
    uow.Confirma();
}

// A key for a document that has none; one that has a key keeps it.
void completaChaveConsultasCtrNF(const QSqlDatabase& db, int iCodDanfe, const QString& sCandidata)
{
    const QString chave = zvAuxiliar::CaracteresDaChave(sCandidata).trimmed();
    if (chave.isEmpty())
        return;
    TUnitOfWork uow(db);
    ExecutaComando(db,
                   s("UPDATE TAB_CAB_DANFE SET CM_CHA_VE_NFE = ? WHERE CM_COD_DANFE = ? AND "
                     "(CM_CHA_VE_NFE IS NULL OR TRIM(CM_CHA_VE_NFE) = '')"),
                   {chave, iCodDanfe});
    uow.Confirma();
}

// The whole file as text; false when it cannot be read.
bool leArquivoConsultasCtrNF(const QString& sArquivo, QString& sTexto)
{
    QFile f(sArquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    sTexto = QString::fromUtf8(f.readAll());
    return true;
}

// The first element of that name in sTexto, from its opening (sAbre, or "<tag" followed by a
// blank or ">") to its closing tag included; empty when it is not whole.
QString elementoConsultasCtrNF(const QString& sTexto, const QString& sAbre, const QString& sTag)
{
    qsizetype de = sTexto.indexOf(sAbre);
    for (qsizetype i = 0; de < 0 && (i = sTexto.indexOf(QLatin1Char('<') + sTag, i)) >= 0; i += sTag.size() + 1) {
        const qsizetype fim = i + sTag.size() + 1;
        if (fim < sTexto.size() && (sTexto[fim] == QLatin1Char(' ') || sTexto[fim] == QLatin1Char('>')))
            de = i;
    }
    if (de < 0)
        return {};
    const QString fecha = QStringLiteral("</") + sTag + QLatin1Char('>');
    const qsizetype ate = sTexto.indexOf(fecha, de);
    return ate < 0 ? QString() : sTexto.mid(de, ate + fecha.size() - de);
}

// The word of a document ("NF-e"/"NFC-e") in the list's texts.
QString documentoConsultasCtrNF(const IListaCtrNF& lista) { return lista.bNFCe() ? s("NFC-e") : s("NF-e"); }

// Runs one action: a failure of the module or the database ends it with its text told.
void executaConsultasCtrNF(IListaCtrNF& lista, const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const std::exception& e) {
        lista.Mensagens().Aviso(PassosTransmissaoNFe::TextoErro(e), kAviso);
    }
}

// The module the list loaded (loaded now when it has none); null when it cannot be.
TFrmNovoModuloNFE* moduloConsultasCtrNF(IListaCtrNF& lista)
{
    if (!lista.Modulo())
        lista.CarregaModuloNFE();
    return lista.Modulo();
}

} // namespace

namespace {

// A progress note over a step: shown and painted, held iMs milliseconds (user input held back
// meanwhile), closed when the step ends.
class TNotaConsultasCtrNF {
public:
    TNotaConsultasCtrNF(TConsultasCtrNF& consultas, IListaCtrNF& lista, const QString& sTexto, int iMs)
        : m_janela(lista.Principal(), lista.Janela())
    {
        consultas.Notas << sTexto;
        m_janela.SetMensagem(sTexto);
        m_janela.show();
        m_janela.repaint();
        if (iMs > 0) {
            QEventLoop espera;
            QTimer::singleShot(iMs, &espera, &QEventLoop::quit);
            espera.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    ~TNotaConsultasCtrNF() { m_janela.close(); }
    TNotaConsultasCtrNF(const TNotaConsultasCtrNF&) = delete;
    TNotaConsultasCtrNF& operator=(const TNotaConsultasCtrNF&) = delete;

private:
    TFrmMsgNFE m_janela;
};

} // namespace

TFrmNovoModuloNFE* TConsultasCtrNF::CarregaModuloNFE(IListaCtrNF& lista)
{
    TDMPrincipal& p = lista.Principal();
    try {
        LiberaModuloNFE();
    } catch (const std::exception&) {
        // A module that fails to go is gone all the same.
    }
    TFrmNovoModuloNFE* m = &CriaModuloNFE(p, lista.Mensagens());
    m->bNFCE = lista.bNFCe();
    bool bCarregou = false;
    try {
        bCarregou = m->CarregarConfiguracoes();
        // The NF-e list asks the service at every load; the NFC-e list only while no NFC-e
        // window asked it since an NF-e window last did.
        if (bCarregou && p.bConsultaStatus && (!lista.bNFCe() || !p.bNaoVerificaStatus))
            m->StatusSefaz();
    } catch (const std::exception& e) {
        lista.Mensagens().Aviso(PassosTransmissaoNFe::TextoErro(e), kAviso);
    }
    if (lista.bNFCe())
        p.bNaoVerificaStatus = true;
    if (!bCarregou) {
        LiberaModuloNFE();
        return nullptr;
    }
    return m;
}

void TConsultasCtrNF::BtnConsultarClick()
{
    IMensagens& msg = m_lista.Mensagens();
    const int iCod = m_lista.CodDanfeAtual();
    if (iCod <= 0) {
        msg.Informacao(s("Nenhuma NF-e selecionada."), kInformacao);
        return;
    }
    executaConsultasCtrNF(m_lista, [&] {
        const QSqlDatabase db = m_lista.Principal().DBAUTO();
        const QString sDoc = documentoConsultasCtrNF(m_lista);
        TLoteCtrNF lote = LeLoteCtrNF(db, iCod);
        if (!lote.bExiste || !lote.Enviado()) {
            msg.Informacao(s("Essa %1 está com um status diferente de enviada. Nenhuma consulta a ser feita.").arg(sDoc),
                           kInformacao);
            return;
        }
        TFrmNovoModuloNFE* m = moduloConsultasCtrNF(m_lista);
        if (!m)
            return;
        // Sent with no receipt back (its answer lost): there is no batch to ask about, only its key.
        QString sPalavra = lote.bRecibo ? m->ConsultaLote(lote.sRecibo, iCod) : DesfechoNFe::kNaoLocalizado;
        for (int iRodada = 0; sPalavra == DesfechoNFe::kWait; ++iRodada) {
            if (iRodada >= iMaxConsultasLote) {
                msg.Aviso(s("A SEFAZ ainda está processando o lote dessa %1. Consulte novamente mais tarde.").arg(sDoc), kAviso);
                return;
            }
            { TNotaConsultasCtrNF nota(*this, m_lista, s("Aguardando proc. do lote"), iEsperaLote); }
            lote = LeLoteCtrNF(db, iCod);
            sPalavra = m->ConsultaLote(lote.sRecibo, iCod);
        }

        if (sPalavra == DesfechoNFe::kNaoLocalizado) {
            // The batch is unknown, the document may not be: its key is asked before the batch row
            // and its receipt go.
            const TCabConsultasCtrNF cab = leCabConsultasCtrNF(db, iCod);
            const QString sChave = chaveConsultasCtrNF(cab);
            sPalavra = sChave.isEmpty() ? DesfechoNFe::kNaoLocalizado : m->ConsultaNFE(sChave, iCod);
            if (sPalavra == DesfechoNFe::kNaoLocalizado && m->EnvioPendenteNFE(iCod)) {
                EnviaNaoLocalizada(iCod);
                return;
            }
            if (sPalavra == DesfechoNFe::kNaoLocalizado) {
                TUnitOfWork uow(db);
                const bool bRemoveu = TLoteNFe(m_lista.Principal()).Remove(TRemocaoLoteNFe::NaoLocalizada, iCod);
                uow.Confirma();
                if (bRemoveu)
                    msg.Informacao(s("Tente enviar a %1 novamente.").arg(sDoc), kAviso);
                else
                    msg.Aviso(s("A situação dessa %1 mudou enquanto era consultada. Consulte novamente.").arg(sDoc), kAviso);
                m_lista.Filtra();
                return;
            }
            if (sPalavra == DesfechoNFe::kCancelada) {
                msg.Informacao(s("Essa NF-e foi cancelada."), kAviso);
                gravaStatusConsultasCtrNF(m_lista.Principal(), lote, TTransicaoLoteNFe::Cancelamento);
                m_lista.Filtra();
                return;
            }
            // Authorised over other data: the module told what stands, nothing is recorded.
            if (sPalavra == DesfechoNFe::kDivergente)
                return;
            if (sPalavra != DesfechoNFe::kAutorizado && sPalavra != DesfechoNFe::kDenegado)
                sPalavra = DesfechoNFe::kFail;
        }

        if (sPalavra == DesfechoNFe::kFail) {
            msg.Informacao(s("Consulte o lote novamente."), kAviso);
        } else if (sPalavra == DesfechoNFe::kCorrigir) {
            msg.Informacao(s("Corrigir a %1 e enviar novamente.").arg(sDoc), kAviso);
            gravaStatusConsultasCtrNF(m_lista.Principal(), lote, TTransicaoLoteNFe::Devolucao);
        } else if (sPalavra == DesfechoNFe::kDenegado) {
            msg.Informacao(s("Denegado."), kAviso);
            gravaStatusConsultasCtrNF(m_lista.Principal(), lote, TTransicaoLoteNFe::Denegacao);
        } else if (sPalavra == DesfechoNFe::kAutorizado) {
            {
                TNotaConsultasCtrNF nota(*this, m_lista, m_lista.bNFCe() ? s("Uso da NFCe autorizado...") : s("Uso da NFe autorizado..."),
                                         iEsperaAutorizada);
                gravaStatusConsultasCtrNF(m_lista.Principal(), lote, TTransicaoLoteNFe::Autorizacao);
            }
            QCoreApplication::processEvents();
            m_lista.Filtra();
        }
    });
}

void TConsultasCtrNF::BtnConsultaFazendaClick()
{
    IMensagens& msg = m_lista.Mensagens();
    const QString sDoc = documentoConsultasCtrNF(m_lista);
    const int iCod = m_lista.CodDanfeAtual();
    if (iCod <= 0) {
        msg.Informacao(s("Nenhuma %1 selecionada.").arg(sDoc), kInformacao);
        return;
    }
    executaConsultasCtrNF(m_lista, [&] {
        const QSqlDatabase db = m_lista.Principal().DBAUTO();
        const TLoteCtrNF lote = LeLoteCtrNF(db, iCod);
        TCabConsultasCtrNF cab = leCabConsultasCtrNF(db, iCod);
        TFrmNovoModuloNFE* m = moduloConsultasCtrNF(m_lista);
        if (!m)
            return;

        // An authorised production document whose stored XML cannot be read: recovered from the
        // portal's file by its key, never sent back to "prepared".
        if (cab.iTipAmb == 1 && lote.Autorizado()) {
            if (m->CarregaXML(iCod)) {
                completaChaveConsultasCtrNF(db, iCod, m->LerDadoXMLcarregado(s("chave")));
            } else {
                msg.Aviso(s("Problema no XML da %1 selecionada. O programa irá tentar recuperar o XML.").arg(sDoc), kAviso);
                RecuperaXml(iCod, lote.bRecibo ? lote.sRecibo : QString(), cab.sChave, cab.iTipEmi);
                return;
            }
            cab = leCabConsultasCtrNF(db, iCod);
        }

        const QString sPalavra = m->ConsultaNFE(chaveConsultasCtrNF(cab), iCod);
        if (sPalavra == DesfechoNFe::kRepetido) {
            msg.Informacao(s("A consulta retornou um numero de chave da NF-e repetido. Favor consultar novamente, caso o "
                             "problema persista entre em contato com a ZAVOR."),
                           kAviso);
        } else if (sPalavra == DesfechoNFe::kNaoLocalizado) {
            EnviaNaoLocalizada(iCod);
        } else if (sPalavra == DesfechoNFe::kCancelada) {
            msg.Informacao(s("Essa NF-e foi cancelada."), kAviso);
            gravaStatusConsultasCtrNF(m_lista.Principal(), lote, TTransicaoLoteNFe::Cancelamento);
            m_lista.Filtra();
        } else if (sPalavra == DesfechoNFe::kDenegado) {
            msg.Informacao(s("Denegado."), kAviso);
            gravaStatusConsultasCtrNF(m_lista.Principal(), lote, TTransicaoLoteNFe::Denegacao);
            m_lista.Filtra();
        } else if (sPalavra == DesfechoNFe::kAutorizado) {
            Autorizada(iCod);
        }
    });
}

void TConsultasCtrNF::EnviaNaoLocalizada(int iCod)
{
    IMensagens& msg = m_lista.Mensagens();
    const QSqlDatabase db = m_lista.Principal().DBAUTO();
    const QString sDoc = documentoConsultasCtrNF(m_lista);
    TFrmNovoModuloNFE* m = m_lista.Modulo();
    if (!m)
        return;
    if (!m->EnvioPendenteNFE(iCod)) {
        msg.Informacao(s("A SEFAZ não localizou essa %1: ela ainda não foi transmitida. Transmita-a pela janela da %1.").arg(sDoc),
                       kAviso);
        return;
    }
    if (!msg.Pergunta(s("A SEFAZ não localizou essa %1: o envio anterior não chegou até ela.").arg(sDoc) + QLatin1Char('\r')
                          + s("Deseja transmitir agora a mesma %1, com o XML assinado que foi guardado?").arg(sDoc),
                      kPergunta))
        return;
    const TLoteCtrNF lote = LeLoteCtrNF(db, iCod);
    const QString sIdLote =
        QString::number(Sql::Primeiro(db, s("SELECT CM_ID_LOTE FROM TAB_LOTE_DANFE WHERE CM_COD_LOTE = ?"), {lote.iCodLote}).toLongLong());
    m->bNFeAutorizada = false;
    m->bReciboRepetido = false;
    const bool bEnviou = m->ReenviaAssinadaNFE(sIdLote, iCod, m_lista.bNFCe() ? TTipoEnvioNFe::NFCe : TTipoEnvioNFe::NFe);
    if (bEnviou && m->bNFeAutorizada) {
        Autorizada(iCod);
        return;
    }
    if (bEnviou) {
        msg.Informacao(s("Denegado."), kAviso);
        gravaStatusConsultasCtrNF(m_lista.Principal(), LeLoteCtrNF(db, iCod), TTransicaoLoteNFe::Denegacao);
    }
    // Otherwise the module told what stands: prepared again (refused, or never out), sent with its
    // receipt, or sent with its answer lost.
    m_lista.Filtra();
}

void TConsultasCtrNF::RecuperaXml(int iCod, const QString& sRecibo, const QString& sChaveGuardada, int iTipEmi)
{
    IMensagens& msg = m_lista.Mensagens();
    const QSqlDatabase db = m_lista.Principal().DBAUTO();
    TFrmNovoModuloNFE* m = m_lista.Modulo();
    // The key by the receipt when there is one; a synchronous send has none, and its key is the
    // one stored with what it signed.
    QString sChave = (m && !sRecibo.isEmpty()) ? m->DescobreChave(sRecibo, iCod).trimmed() : QString();
    if (sChave.isEmpty())
        sChave = zvAuxiliar::CaracteresDaChave(sChaveGuardada).trimmed();
    if (sChave.isEmpty()) {
        if (sRecibo.isEmpty())
            msg.Aviso(s("Essa %1 não tem recibo nem chave de acesso: não foi possível recuperar o XML. Entre em "
                        "contato com a ZAVOR.")
                          .arg(documentoConsultasCtrNF(m_lista)),
                      kAviso);
        return;
    }
    msg.Aviso(s("Acesse o portal da NF-e e recupere o arquivo XML informando a chave:") + QLatin1Char('\r') + sChave
                  + QLatin1Char('\r') + s("Faça o download do arquivo."),
              kAviso);
    msg.Informacao(s("Selecione o arquivo da XML dessa NF-e."), kAviso);
    const QString sArquivo = m_lista.PedeArquivoAbrir(
        {s("OpenDlgXML"), s("Selecione o XML da NFE"), s("XML (*.xml)"), s("xml"), QString()});
    if (sArquivo.isEmpty())
        return;
    QString sTexto;
    if (sArquivo.trimmed().isEmpty() || !leArquivoConsultasCtrNF(sArquivo, sTexto)) {
        msg.Aviso(s("Parece que não foi possível recuperar o XML manualmente. Entre em contato com a ZAVOR."), kAviso);
        return;
    }
    // Only a whole document whose own key is this one's becomes its XML.
    const QString sNFe = elementoConsultasCtrNF(sTexto, s("<NFe xmlns"), s("NFe"));
    if (sNFe.isEmpty() || XmlGuardadoNFe::ChaveDoXml(sNFe) != sChave) {
        msg.Aviso(s("O XML selecionado não contém a chave de acesso correta."), kAviso);
        return;
    }
    TUnitOfWork uow(db);
    ExecutaComando(db, s("UPDATE TAB_CAB_DANFE SET %1 = ? WHERE CM_COD_DANFE = ?").arg(XmlGuardadoNFe::Coluna(iTipEmi)),
                   {sNFe.toUtf8(), iCod});
    uow.Confirma();
}

void TConsultasCtrNF::Autorizada(int iCod)
{
    const QSqlDatabase db = m_lista.Principal().DBAUTO();
    {
        TNotaConsultasCtrNF nota(*this, m_lista, s("Uso da NF-e autorizado..."), iEsperaAutorizada);
        gravaStatusConsultasCtrNF(m_lista.Principal(), LeLoteCtrNF(db, iCod), TTransicaoLoteNFe::Autorizacao);
        if (!m_lista.bNFCe())
            NumeroParaOrigens(iCod);
    }
    QCoreApplication::processEvents();
    if (m_lista.Mensagens().Pergunta(s("Uso de NF-e autorizado. Deseja Imprimir o DANFE agora?"), kPergunta)) {
        {
            TNotaConsultasCtrNF nota(*this, m_lista, s("Preparando DANFE..."), 0);
            if (ImprimeDanfe)
                ImprimeDanfe();
            else
                TAcoesCtrNF(m_lista).NovoImprimeDanfe();
        }
        if (!m_lista.bNFCe() || CarregaConfigNFe(db).bPerguntaEmailNFCe) {
            if (EnviaEmailDestinatario)
                EnviaEmailDestinatario();
            else
                TAcoesCtrNF(m_lista).Paraemailspeddodestinatario2Click();
        }
    }
    m_lista.Filtra();
}

void TConsultasCtrNF::NumeroParaOrigens(int iCod)
{
    const QSqlDatabase db = m_lista.Principal().DBAUTO();
    const int iNumero = leCabConsultasCtrNF(db, iCod).iNumNF;
    if (iNumero <= 0)
        return;
    const QList<QVariantMap> vinculos = Sql::Linhas(
        db, s("SELECT CM_COD_OS, CM_COD_VND FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ? ORDER BY CM_COD_CTR_DANFE"), {iCod});
    // An order or sale that already has a number keeps it.
    TUnitOfWork uow(db);
    for (const QVariantMap& v : vinculos) {
        const int iCodOS = v.value(s("CM_COD_OS")).toInt();
        const int iCodVnd = v.value(s("CM_COD_VND")).toInt();
        if (iCodOS > 0)
            FonteNFe::AnotaNumero(db, TTipoFonteNFe::Ordem, iCodOS, iNumero, false, true);
        if (iCodVnd > 0)
            FonteNFe::AnotaNumero(db, TTipoFonteNFe::Venda, iCodVnd, iNumero, false, true);
    }
    uow.Confirma();
}

void TConsultasCtrNF::ImportarProtocolodeAutorizao1Click()
{
    IMensagens& msg = m_lista.Mensagens();
    const int iCod = m_lista.CodDanfeAtual();
    if (iCod <= 0) {
        msg.Informacao(s("Nenhuma %1 selecionada.").arg(documentoConsultasCtrNF(m_lista)), kInformacao);
        return;
    }
    if (!m_lista.PedeSenha())
        return;
    executaConsultasCtrNF(m_lista, [&] {
        TDMPrincipal& p = m_lista.Principal();
        const QSqlDatabase db = p.DBAUTO();
        TFrmNovoModuloNFE* m = moduloConsultasCtrNF(m_lista);
        if (!m)
            return;
        const TCabConsultasCtrNF cab = leCabConsultasCtrNF(db, iCod);
        QString sChave;
        if (!cab.sChave.isEmpty()) {
            sChave = zvAuxiliar::CaracteresDaChave(cab.sChave).trimmed();
        } else if (!cab.sXml.trimmed().isEmpty() && m->CarregaXML(iCod)) {
            sChave = zvAuxiliar::CaracteresDaChave(m->LerDadoXMLcarregado(s("chave"))).trimmed();
            completaChaveConsultasCtrNF(db, iCod, sChave);
        }

        msg.Informacao(s("Utilize essa função quando não for possível definir a situação da NF-e automaticamente.")
                           + QLatin1Char('\r') + s("Siga as instruções."),
                       kAviso);
        {
            TFrmMsgRetornoNFE janela(m_lista.Janela());
            janela.SetTitulo(s("IMPORTAR PROTOCOLO"));
            const QString sPortal =
                Instalacao::Config(s("NFe/PortalNacional"), s("https://www.nfe.fazenda.gov.br/portal/principal.aspx")).toString();
            for (const QString& sLinha : {s("Use somente com auxílio do suporte da ZAVOR"),
                                          s("Acesse o Portal de NFE [%1]").arg(sPortal.trimmed()),
                                          s("Escolha: CONSULTAR NF-e COMPLETA"), s("Informe essa chave:"), sChave,
                                          s("Faça o download do XML"), s("O programa irá solicitar o XML"),
                                          s("para importar o protocolo autorização")})
                janela.CriaPainel(sLinha);
            m->MostraRetorno(janela);
        }
        msg.Informacao(s("Selecione o arquivo da XML da NF-e correspondente.") + QLatin1Char('\r')
                           + s("A ZAVOR não se responsabiliza caso você selecione o arquivo incorreto.") + QLatin1Char('\r')
                           + s("ou XML de uma NF-e não autorizada."),
                       kAviso);
        const QString sArquivo = m_lista.PedeArquivoAbrir(
            {s("OpenDlgXML"), s("Selecione o XML da NFE"), s("XML (*.xml)"), s("xml"), QString()});
        QString sTexto;
        if (sArquivo.trimmed().isEmpty() || !leArquivoConsultasCtrNF(sArquivo, sTexto))
            return;

        // The protocol recorded is this document's: its key in the file and in the protocol.
        const QString sProt = elementoConsultasCtrNF(sTexto, s("<protNFe xmlns"), s("protNFe"));
        const auto valor = [&sProt](const char* sTag) {
            const QString v = TSuporteCtrNF::DevolveValorNode(QString::fromLatin1(sTag), sProt).trimmed();
            return v == QLatin1String("N/A") ? QString() : v;
        };
        if (sChave.isEmpty() || !sTexto.contains(sChave) || (!sProt.isEmpty() && zvAuxiliar::CaracteresDaChave(valor("chNFe")) != sChave)) {
            msg.Aviso(s("Chave da NF-e não encontrada no XML selecionado."), s("aviso"));
            return;
        }
        TProtocoloAutorizacao prot;
        prot.cStat = valor("cStat").toInt();
        if (sProt.isEmpty() || !DesfechoNFe::Autoriza(prot.cStat)) {
            msg.Aviso(s("O XML selecionado não corresponde a uma NF-e autorizada."), kAviso);
            return;
        }
        prot.nProt = valor("nProt");
        prot.tpAmb = valor("tpAmb");
        prot.verAplic = valor("verAplic");
        prot.chNFe = sChave;
        prot.digVal = valor("digVal");
        prot.xMotivo = valor("xMotivo");
        prot.alertas = AlertasProtocoloNFe(sProt.toUtf8());
        prot.dhRecbto = QDateTime::fromString(valor("dhRecbto"), Qt::ISODate);
        // Recorded as a consult records an authorisation, but only for the very document stored
        // here: the protocol's digest must be its signed XML's, which then becomes the nfeProc
        // with this protocol; the header's protocol, date and time and one more protocol row, the
        // time kept whole; the batch "AT". All of it or nothing.
        {
            TUnitOfWork uow(db);
            if (!m->RegistraAutorizacaoConsultada(iCod, cab.iTipEmi, prot, sProt.toUtf8(),
                                                  TFrmNovoModuloNFE::TOrigemAutorizacao::Importacao))
                return;
            const TLoteCtrNF lote = LeLoteCtrNF(db, iCod);
            if (lote.sStatus != Codigo(TStatusLoteNFe::Autorizada))
                gravaStatusConsultasCtrNF(m_lista.Principal(), lote, TTransicaoLoteNFe::Autorizacao);
            uow.Confirma();
        }
        msg.Aviso(s("Protocolo importado com sucesso."), s("aviso"));
        p.RegistraLOGNFE(s("IMPORTOU PROTOCOLO"), prot.nProt);
        m_lista.Filtra();
    });
}

void TConsultasCtrNF::CopiarChavedaNFe1Click()
{
    IMensagens& msg = m_lista.Mensagens();
    const int iCod = m_lista.CodDanfeAtual();
    executaConsultasCtrNF(m_lista, [&] {
        const QSqlDatabase db = m_lista.Principal().DBAUTO();
        QString sChave = iCod > 0 ? leCabConsultasCtrNF(db, iCod).sChave : QString();
        // Only a document without a key needs its stored XML read for one.
        if (iCod > 0 && sChave.isEmpty() && !leCabConsultasCtrNF(db, iCod).sXml.trimmed().isEmpty()
            && (!m_lista.bNFCe() || LeLoteCtrNF(db, iCod).Autorizado())) {
            TFrmNovoModuloNFE* m = moduloConsultasCtrNF(m_lista);
            if (m && m->CarregaXML(iCod)) {
                completaChaveConsultasCtrNF(db, iCod, m->LerDadoXMLcarregado(s("chave")));
                sChave = leCabConsultasCtrNF(db, iCod).sChave;
            }
        }
        if (sChave.isEmpty()) {
            msg.Informacao(s("Chave não preenchida. Clique em Consultar chave da NF-e"), QCoreApplication::applicationName());
            return;
        }
        m_lista.CopiaTexto(sChave);
        msg.Informacao(s("Chave da NF-e copiada"), QCoreApplication::applicationName());
    });
}

void TConsultasCtrNF::DevolverChavePrimaria1Click()
{
    const int iCod = m_lista.CodDanfeAtual();
    if (iCod <= 0) {
        m_lista.Mensagens().Informacao(s("Nenhuma %1 selecionada.").arg(documentoConsultasCtrNF(m_lista)), kInformacao);
        return;
    }
    if (!m_lista.PedeSenha())
        return;
    executaConsultasCtrNF(m_lista, [&] {
        const TLoteCtrNF lote = LeLoteCtrNF(m_lista.Principal().DBAUTO(), iCod);
        m_lista.Mensagens().Informacao(s("Danfe: %1\rLote %2").arg(iCod).arg(lote.iCodLote),
                                       QCoreApplication::applicationName());
    });
}
