// EnviaNFE: the five modes (preview, save, send, validation into the reply window or into the
// caller's grid) around the document MontaNFE builds, and what a send records.
//
// A send is told to the database step by step, each step one unit of work, so that whatever
// stops it leaves a state the next "Transmitir" can read:
//   1. the SIGNED XML and the key, before a byte leaves: it is what the authority may have got
//      (a document that cannot be signed or fails its schema is kept as built);
//   2. the batch row "EV" as the request leaves: from then on the authority may hold it (a
//      batch of one is answered with its protocol at once; a batch of several, or an authority
//      that cannot decide at once, gives a receipt, kept as soon as it comes, before the poll);
//   3. after the verdict, in one unit (whole or not at all): the XML the engine holds (the
//      nfeProc of a real protocol), the receipt's time, and an authorisation through
//      GravaAutorizacao with the batch row "AT" (a lost connection never leaves a protocol
//      with the row still "EV").
// A database connection lost on the way is told as such, never as the authority's refusal: the
// document stays "EV" and the next press consults its key.
// A definite refusal puts the document back to prepared (the built XML, "PR", no receipt), and so
// does a request that provably never left (no connection, no secure one: bNaoSaiu): the
// authority holds nothing of it. A send that may have reached the authority and got no verdict
// (time-out, dropped link, at the batch or at its result consult after the receipt) keeps the
// signed XML and is "EV", locked, its outcome unknown, an NFC-e as an NF-e; the next send
// consults that key first and sends again only when the authority does not know it, and then the
// very bytes stored, never a document built anew with another date or key.
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/emissao/XmlGuardadoNFe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "fiscal/nfe/emissao/DesfechoNFe.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/LoteNFe.h"
#include "fiscal/nfe/emissao/ProgressoNFe.h"
#include "dfe/nfe/ConsReciNFe.h"
#include "dfe/nfe/ExecucaoNFe.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/Transporte.h"
#include "context/DMPrincipal.h"

#include <QDateTime>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace {

const QString kAbaValidacaoEnvio = QStringLiteral("Schemas/Regras");
const QString kFormatoAlertaValidacaoEnvio = QStringLiteral("Campo:%DESCRICAO% - %MSG%");
const QString kFormatoAlertaEnvio = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

// What a send reads of the header.
struct TCabecalhoEnvio {
    QVariant numNF;
    int tipEmi = 1;
    QString tipAmb;
    QString chave;
    QByteArray xml; // the send's column: CM_XML_SCAN for SCAN, else CM_XML_ENTRG
    QString prtCol;
};

// The authority's refusal of an offline NFC-e, kept on it until it is made again.
void gravaRecusaOfflineEnvio(const QSqlDatabase& db, int iCodCab, const QString& sRecusa)
{
    TUnitOfWork::GravaAtravesDoCorte(db, [&] {
        TUnitOfWork u(db);
        ExecutaComando(db, QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_REC_OFFLINE = ? WHERE CM_COD_DANFE = ?"),
                       {sRecusa.left(400), iCodCab});
        u.Confirma();
    });
}

std::optional<TCabecalhoEnvio> leCabecalhoEnvio(const QSqlDatabase& db, int iCodCab)
{
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_NUM_NF, CM_TIP_EMI, CM_TIP_AMB, CM_CHA_VE_NFE, CM_XML_ENTRG, "
                                               "CM_XML_SCAN, CM_PRT_COL FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                {iCodCab});
    if (!q.next())
        return std::nullopt;
    TCabecalhoEnvio c;
    c.numNF = q.value(0);
    c.tipEmi = q.value(1).isNull() ? 1 : q.value(1).toInt();
    c.tipAmb = q.value(2).toString().trimmed();
    c.chave = q.value(3).toString().trimmed();
    c.xml = (c.tipEmi == 3 ? q.value(5) : q.value(4)).toByteArray();
    c.prtCol = q.value(6).toString().trimmed();
    return c;
}

struct TLoteEnvio {
    bool existe = false;
    bool bStatus = false; // a status of the table
    TStatusLoteNFe status = TStatusLoteNFe::Preparada;
    qint64 recibo = 0;
};

TLoteEnvio leLoteEnvio(const QSqlDatabase& db, int iCodCab)
{
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_STA_TUS, CAST(CM_NUM_RCB AS BIGINT) FROM TAB_LOTE_DANFE "
                                               "WHERE CM_COD_DANFE = ? ORDER BY CM_COD_LOTE ROWS 1"),
                                {iCodCab});
    TLoteEnvio l;
    if (q.next()) {
        l.existe = true;
        l.status = StrToStatusLoteNFe(l.bStatus, q.value(0).toString());
        l.recibo = q.value(1).toLongLong();
    }
    return l;
}

// The XML column of the send (and the key with it), in a unit of its own.
void gravaXmlEnvio(const QSqlDatabase& db, int iCodCab, int tipEmi, const QByteArray& xml, const QString& chave)
{
    TUnitOfWork u(db);
    ExecutaComando(db,
                   QStringLiteral("UPDATE TAB_CAB_DANFE SET ") + XmlGuardadoNFe::ColunaEnvio(tipEmi)
                       + QStringLiteral(" = ?, CM_CHA_VE_NFE = ? WHERE CM_COD_DANFE = ?"),
                   {xml, chave, iCodCab});
    u.Confirma();
}

// Whether another document's batch row already holds this receipt.
bool reciboRepetidoEnvio(const QSqlDatabase& db, int iCodCab, qint64 recibo)
{
    return Sql::Primeiro(db,
                         QStringLiteral("SELECT COUNT(*) FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE <> ? AND "
                                        "CM_NUM_RCB = ?"),
                         {iCodCab, recibo})
               .toInt()
           > 0;
}

// The receipt, and the send's status unless the batch row keeps its own (an offline NFC-e stays
// authorised offline).
void gravaReciboEnvio(TDMPrincipal& p, int iCodCab, qint64 recibo, const QDateTime& quando, bool bMantemStatus)
{
    const QSqlDatabase db = p.DBAUTO();
    TUnitOfWork u(db);
    // A synchronous reply has no receipt: none is written.
    const QVariantList data{recibo > 0 ? QVariant(recibo) : QVariant(QMetaType(QMetaType::LongLong)),
                            quando.isValid() ? QVariant(quando.date()) : QVariant(QMetaType(QMetaType::QDate)),
                            quando.isValid() ? QVariant(quando.time()) : QVariant(QMetaType(QMetaType::QTime)), iCodCab};
    ExecutaComando(db,
                   QStringLiteral("UPDATE TAB_LOTE_DANFE SET CM_NUM_RCB = ?, CM_DAT_RCB = ?, CM_HOR_RCB = ? "
                                  "WHERE CM_COD_DANFE = ?"),
                   data);
    if (!bMantemStatus)
        TLoteNFe(p).Envia(iCodCab);
    u.Confirma();
}

// A definite refusal: the document is prepared again, as before its send (the built XML, the
// batch row prepared without receipt), so the next send builds it anew.
void voltaPreparadaEnvio(TDMPrincipal& p, int iCodCab, int tipEmi, const QByteArray& xmlMontado, const QString& chave)
{
    const QSqlDatabase db = p.DBAUTO();
    TUnitOfWork u(db);
    ExecutaComando(db,
                   QStringLiteral("UPDATE TAB_CAB_DANFE SET ") + XmlGuardadoNFe::ColunaEnvio(tipEmi)
                       + QStringLiteral(" = ?, CM_CHA_VE_NFE = ? WHERE CM_COD_DANFE = ?"),
                   {xmlMontado, chave, iCodCab});
    // An authorised row (another station's answer meanwhile) keeps its status and its receipt.
    if (TLoteNFe(p).Devolve(iCodCab))
        ExecutaComando(db,
                       QStringLiteral("UPDATE TAB_LOTE_DANFE SET CM_NUM_RCB = NULL, CM_DAT_RCB = NULL, CM_HOR_RCB = NULL "
                                      "WHERE CM_COD_DANFE = ?"),
                       {iCodCab});
    u.Confirma();
}

QDateTime dataHoraEnvio(double dias) { return dias == 0 ? QDateTime() : ZvUtil::DaysToDateTime(dias); }

qint64 reciboEnvio(const QString& texto)
{
    bool ok = false;
    const qint64 n = ZvUtil::OnlyDigits(texto).toLongLong(&ok);
    return ok ? n : 0;
}

// An attempt whose answer never came: the signed document stored, no protocol, the batch still
// prepared or sent.
bool envioPendente(const TCabecalhoEnvio& c, const TLoteEnvio& lote)
{
    if (!lote.existe || !lote.bStatus || (lote.status != TStatusLoteNFe::Preparada && lote.status != TStatusLoteNFe::Enviada))
        return false;
    return c.prtCol.isEmpty() && XmlGuardadoNFe::AssinadaSemProtocolo(c.xml);
}

QString mensagemDeEnvio(const std::exception& e)
{
    // A transport failure is read by its cause, never by its bare codes.
    if (const auto* z = dynamic_cast<const EZvDFeException*>(&e))
        return TDFeHttpOpenSSL::CausaPrimeiro(z->Mensagem());
    return QString::fromUtf8(e.what());
}

// Sent, its answer lost: nothing to correct, the authority may have authorised it.
QString semRespostaEnvio(const QString& sMensagem, TTipoEnvioNFe tipo = TTipoEnvioNFe::NFe)
{
    if (tipo != TTipoEnvioNFe::NFe)
        return s("A NFC-e foi enviada à SEFAZ, mas a resposta não chegou: ela pode ter sido autorizada.") + QStringLiteral("\r")
               + s("Ela fica como ENVIADA e não pode ser alterada até que a sua situação seja consultada pela chave: clique em "
                   "Transmitir novamente ou use \"Consultar na Fazenda\" no controle de NFC-e.")
               + QStringLiteral("\r\r") + s("Erro de comunicação: ") + sMensagem;
    return s("A NF-e foi enviada à SEFAZ, mas a resposta não chegou: ela pode ter sido autorizada.") + QStringLiteral("\r")
           + s("Ela fica como ENVIADA e não pode ser alterada até que a sua situação seja consultada pela chave: clique em "
               "Transmitir novamente ou use \"Consultar na Fazenda\" no controle de NF-e.")
           + QStringLiteral("\r\r") + s("Erro de comunicação: ") + sMensagem;
}

// A pending document whose key could not be consulted: still sent, its outcome still unknown.
QString consultaSemRespostaEnvio(const QString& sMensagem, TTipoEnvioNFe tipo = TTipoEnvioNFe::NFe)
{
    const QString sDoc = tipo == TTipoEnvioNFe::NFe ? s("NF-e") : s("NFC-e");
    return s("Não foi possível consultar na SEFAZ a situação da %1 enviada antes, cuja resposta não chegou: ela continua "
             "como ENVIADA e não pode ser alterada.")
               .arg(sDoc)
           + QStringLiteral("\r") + s("Tente novamente em alguns instantes.") + QStringLiteral("\r\r")
           + s("Erro de comunicação: ") + sMensagem;
}

// The request never left (no connection, or no secure one): the document is as it was.
QString naoSaiuEnvio(const QString& sDetalhe, TTipoEnvioNFe tipo)
{
    const QString sDoc = tipo == TTipoEnvioNFe::NFe ? s("NF-e") : s("NFC-e");
    return s("Não foi possível se comunicar com a SEFAZ: a %1 não foi enviada e continua como PREPARADA.").arg(sDoc)
           + QStringLiteral("\r") + s("Verifique a conexão com a internet e tente transmitir novamente.")
           + (sDetalhe.isEmpty() ? QString() : QStringLiteral("\r\r") + s("Detalhe: ") + sDetalhe);
}

// An NF-e whose request left and whose answer never came, no receipt with it: sent, so that it
// is neither edited nor built anew before its key is consulted. False when its batch row is in
// another status (authorised in DPEC, say), which it keeps.
bool enviadaSemRespostaEnvio(TDMPrincipal& p, int iCodCab)
{
    TUnitOfWork u(p.DBAUTO());
    const bool bMoveu = TLoteNFe(p).Passa(TTransicaoLoteNFe::EnvioSemResposta, iCodCab);
    u.Confirma();
    return bMoveu;
}

// The database connection lost while a send was under way: nothing the user must correct.
bool conexaoPerdidaEnvio(const std::exception& e)
{
    const auto* b = dynamic_cast<const TErroBanco*>(&e);
    return b && TUnitOfWork::ConexaoPerdida(*b);
}

QString conexaoPerdidaMensagemEnvio(const std::exception& e, TTipoEnvioNFe tipo)
{
    const QString sDoc = tipo == TTipoEnvioNFe::NFe ? s("NF-e") : s("NFC-e");
    return s("A conexão com o banco de dados foi perdida durante a transmissão da %1: o resultado do envio pode não ter "
             "sido gravado, e a SEFAZ pode tê-la recebido e autorizado.")
               .arg(sDoc)
           + QStringLiteral("\r")
           + s("Não altere essa %1. Quando a conexão com o servidor voltar, clique em Transmitir novamente: o sistema consultará "
               "a situação dela na SEFAZ pela chave antes de qualquer novo envio.")
                 .arg(sDoc)
           + QStringLiteral("\r\r") + s("Detalhe: ") + QString::fromUtf8(e.what());
}

QString falhaTransmissaoEnvio(const QString& sMensagem, TTipoEnvioNFe tipo = TTipoEnvioNFe::NFe)
{
    if (tipo == TTipoEnvioNFe::NFCeOffline)
        return s("Não foi possível retransmitir a NFC-e. Tente novamente.") + QStringLiteral("\r\r") + sMensagem;
    return (tipo == TTipoEnvioNFe::NFe ? s("Falha ao transmitir NF-e.") : s("Falha ao transmitir NFC-e."))
           + QStringLiteral("\r\r") + s("MENSAGEM RETORNADA PELO SERVIDOR DA RECEITA:") + QStringLiteral("\r\r")
           + sMensagem;
}

// The protocol of the key in the receipt consult's reply (null when it has none).
const TProtNFeCollectionItem* protocoloDaChaveEnvio(TNFeRetRecepcao& ret, const QString& chave)
{
    TProtNFeCollection& prots = ret.NFeRetorno().ProtNFe;
    for (int i = 0; i < prots.Count(); ++i)
        if (zvAuxiliar::CaracteresDaChave(prots[i].chNFe) == chave)
            return &prots[i];
    return nullptr;
}


// The document's protNFe element in the authority's reply, byte for byte; empty when the reply
// holds none of that key.
QByteArray protNFeEnvio(const QByteArray& resposta, const QString& chave)
{
    qsizetype de = 0;
    while ((de = resposta.indexOf("<protNFe", de)) >= 0) {
        const qsizetype ate = resposta.indexOf("</protNFe>", de);
        if (ate < 0)
            return {};
        const QByteArray prot = resposta.mid(de, ate + 10 - de);
        if (prot.contains("<chNFe>" + chave.toLatin1() + "</chNFe>"))
            return prot;
        de = ate;
    }
    return {};
}

// The receipt time as the protocol wrote it, with its offset; else the engine's reading.
QDateTime recebimentoEnvio(const QByteArray& prot, double dias)
{
    const qsizetype de = prot.indexOf("<dhRecbto>");
    const qsizetype ate = de < 0 ? -1 : prot.indexOf("</dhRecbto>", de);
    if (ate > 0) {
        const QDateTime d = QDateTime::fromString(QString::fromLatin1(prot.mid(de + 10, ate - de - 10)).trimmed(), Qt::ISODate);
        if (d.isValid())
            return d;
    }
    return dataHoraEnvio(dias);
}

// The nfeProc of a send: the signed NFe element as it went and the document's protNFe element
// as the authority returned it, byte for byte under the UTF-8 declaration.
QByteArray nfeProcEnvio(const QByteArray& assinado, const QByteArray& prot)
{
    const qsizetype iniNFe = assinado.indexOf("<NFe");
    const qsizetype fimNFe = iniNFe < 0 ? -1 : assinado.indexOf("</NFe>", iniNFe);
    if (fimNFe < 0 || prot.isEmpty())
        return {};
    return XmlGuardadoNFe::NfeProc(assinado.mid(iniNFe, fimNFe + 6 - iniNFe), prot);
}

} // namespace

void TFrmNovoModuloNFE::reiniciaResultadoEnvio(bool bChave)
{
    bNFeAutorizada = false;
    bNFeAutorizadaOffline = false;
    bReciboRepetido = false;
    bEnviadaSemResposta = false;
    bNaoSaiu = false;
    bConexaoPerdida = false;
    if (bChave)
        sChaveNFE.clear();
}

TResultadoEnvioNFe TFrmNovoModuloNFE::ResultadoEnvioNFE(bool bOk) const
{
    TResultadoEnvioNFe r;
    r.bOk = bOk;
    r.bAutorizada = bNFeAutorizada;
    r.bAutorizadaOffline = bNFeAutorizadaOffline;
    r.bReciboRepetido = bReciboRepetido;
    r.bEnviadaSemResposta = bEnviadaSemResposta;
    r.bNaoSaiu = bNaoSaiu;
    r.bConexaoPerdida = bConexaoPerdida;
    r.sChave = sChaveNFE;
    return r;
}

TResultadoEnvioNFe TFrmNovoModuloNFE::EnviaNFE(TModoEnvioNFe modo, const QString& idLote, int iCodCabNFE,
                                               IProgressoNFe& progresso)
{
    const QSqlDatabase db = Principal().DBAUTO();
    const auto resultado = [this](bool bOk) { return ResultadoEnvioNFE(bOk); };

    // E1
    MemoEnvio.clear();
    MemoRetorno.clear();
    // The key stays: the NF-e's consults that follow a send read it.
    reiniciaResultadoEnvio(false);
    progresso.Etapa(QStringLiteral("Enviando lote NF-E"));

    bool bResultado = false;
    // Until the document goes to the authority, a failure is the program's own refusal.
    bool bLocal = true;
    try {
        const std::optional<TCabecalhoEnvio> cab = leCabecalhoEnvio(db, iCodCabNFE);
        if (!cab)
            throw TErroBanco(s("NF-e não encontrada: ") + QString::number(iCodCabNFE));

        if (modo == TModoEnvioNFe::Envio) {
            // E2
            if (cab->numNF.isNull() || cab->numNF.toDouble() <= 0) {
                progresso.FimEtapas();
                const QString sAviso = s("Falha ao salvar o número da NF-e. Tente transmitir novamente.");
                progresso.Aviso(sAviso, kAviso);
                TResultadoEnvioNFe r = resultado(false);
                r.sMensagem = sAviso;
                return r;
            }
            const TLoteEnvio lote = leLoteEnvio(db, iCodCabNFE);
            if (envioPendente(*cab, lote)) {
                progresso.FimEtapas();
                bLocal = false;
                return resultado(ReenviaPendenteNFE(idLote, iCodCabNFE, progresso));
            }
        }

        // E3
        MontaNFE(iCodCabNFE, modo);
        NotaFiscal& nota = ZvNFe1().NotasFiscais()[0];
        // E4
        if (modo != TModoEnvioNFe::Envio)
            progresso.FimEtapas();

        switch (modo) {
        case TModoEnvioNFe::Previsualizacao: {
            TUnitOfWork u(db);
            ExecutaComando(db,
                           QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_XML_PRE = ?, CM_CHA_VE_NFE = ? "
                                          "WHERE CM_COD_DANFE = ?"),
                           {nota.XMLOriginal(), sChaveNFE, iCodCabNFE});
            u.Confirma();
            return resultado(true);
        }
        case TModoEnvioNFe::Salvar: {
            // The document's XML is what was signed (and authorised, with its protocol) when there
            // is one: a rebuilt XML would carry another date and no signature under its name.
            const QByteArray xml = XmlGuardadoNFe::XmlDoDocumento(cab->xml, nota.XMLOriginal());
            // Written whole under a temporary name, then put in place of any file of that name.
            QSaveFile f(sCaminhoSalvaXML);
            if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
                throw EZvDFeException(s("Não foi possível gravar o arquivo ") + sCaminhoSalvaXML);
            return resultado(true);
        }
        case TModoEnvioNFe::ValidacaoJanela:
            return resultado(ValidaNaJanelaNFE(progresso));
        case TModoEnvioNFe::ValidacaoGrade:
            return resultado(ValidaNaGradeNFE());
        case TModoEnvioNFe::Envio:
            break;
        }

        // M3.1: the document as signed (and checked by its schema) is stored before a byte
        // leaves; one that cannot be signed or fails its schema is stored as built.
        const QByteArray xmlMontado = nota.XMLOriginal();
        try {
            nota.Assinar();
            ZvNFe1().NotasFiscais().Validar();
        } catch (const std::exception&) {
            gravaXmlEnvio(db, iCodCabNFE, cab->tipEmi, xmlMontado, sChaveNFE);
            throw;
        }
        gravaXmlEnvio(db, iCodCabNFE, cab->tipEmi, nota.XMLAssinado(), sChaveNFE);
        progresso.FimEtapas();
        bLocal = false;
        bResultado = TransmiteNFE(idLote, iCodCabNFE, xmlMontado, progresso);
    } catch (const std::exception& e) {
        // F
        progresso.FimEtapas();
        TResultadoEnvioNFe r = resultado(false);
        if (modo == TModoEnvioNFe::ValidacaoJanela || modo == TModoEnvioNFe::ValidacaoGrade) {
            if (GridValidacao)
                AddLinhaGradeValidacao(kAbaValidacaoEnvio, QStringLiteral("XML"), s("Não foi possível gerar o XML da NF-e"));
        } else if (modo != TModoEnvioNFe::Salvar) {
            // Refused here before anything left: the program's words, never the authority's.
            r.sMensagem = bLocal && !conexaoPerdidaEnvio(e) ? FalhaLocalNFE(mensagemDeEnvio(e), TTipoEnvioNFe::NFe)
                                                            : FalhaDoEnvioNFE(e, TTipoEnvioNFe::NFe);
            progresso.Aviso(r.sMensagem, kAviso);
        }
        return r;
    }
    return resultado(bResultado);
}

bool TFrmNovoModuloNFE::TransmiteNFE(const QString& idLote, int iCodCabNFE, const QByteArray& xmlMontado,
                                     IProgressoNFe& progresso, TTipoEnvioNFe tipo)
{
    const bool bNFCe = tipo != TTipoEnvioNFe::NFe;
    const bool bOffline = tipo == TTipoEnvioNFe::NFCeOffline;
    const QSqlDatabase db = Principal().DBAUTO();
    const std::optional<TCabecalhoEnvio> cab = leCabecalhoEnvio(db, iCodCabNFE);
    if (!cab)
        throw TErroBanco(s("NF-e não encontrada: ") + QString::number(iCodCabNFE));
    TNotasFiscais& notas = ZvNFe1().NotasFiscais();
    NotaFiscal& nota = notas[0];
    const QString chave = nota.NumID();
    sChaveNFE = chave;
    bNaoSaiu = false;

    TWebServices& ws = ZvNFe1().WebServices();
    // Nothing of an earlier batch of this module may be read as this one's verdict (a receipt
    // above all: it would make a send without one look like a batch whose result went unasked).
    ws.Enviar().Reinicia();
    ws.Retorno().Reinicia();

    // M3.2, with R1 and the first half of R2 as soon as the receipt comes. The engine runs on
    // the worker while the progress follows it; the database is the main thread's.
    bool bReciboDeOutra = false;
    const auto noPrincipal = [this](const std::function<void()>& f) {
        if (QThread::currentThread() == thread()) {
            f();
            return;
        }
        std::exception_ptr erro;
        QMetaObject::invokeMethod(
            this,
            [&] {
                try {
                    f();
                } catch (...) {
                    erro = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (erro)
            std::rethrow_exception(erro);
    };
    ws.AoReceberRecibo = [&](const TNFeRecepcao& env) {
        noPrincipal([&] {
            const qint64 recibo = reciboEnvio(env.Recibo());
            if (reciboRepetidoEnvio(db, iCodCabNFE, recibo)) {
                bReciboDeOutra = true;
                return;
            }
            gravaReciboEnvio(Principal(), iCodCabNFE, recibo, recebimentoEnvio(env.RetornoWS, env.dhRecbto), bOffline);
        });
        if (bReciboDeOutra)
            throw EZvNFeException(s("Recibo de outro lote."));
    };

    QString sErro;
    bool bOcupado = false;
    {
        TExecucaoNFe execucao(ZvNFe1());
        const QString sDocumento = bNFCe ? QStringLiteral("NFC-e") : QStringLiteral("NF-e");
        QString sEtapa = bNFCe ? QStringLiteral("Enviando NFC-E") : QStringLiteral("Enviando lote NF-E");
        const QMetaObject::Connection c =
            QObject::connect(&execucao, &TExecucaoNFe::StatusAlterado, this, [&progresso, &sEtapa, sDocumento](TStatusZvNFe status) {
                const QString sLinha = TextoStatusNFe(status, sDocumento);
                if (!sLinha.isEmpty())
                    progresso.Etapa(sEtapa = sLinha);
            });
        // While a request waits for the authority's reply the box counts down the settings' wait.
        QTimer relogio;
        relogio.setInterval(500);
        QObject::connect(&relogio, &QTimer::timeout, this, [this, &progresso, &sEtapa] {
            const TDFeSSL& ssl = ZvNFe1().SSL();
            const qint64 desde = ssl.EsperaRespostaDesde.load();
            if (desde == 0 || ssl.TempoResposta <= 0)
                return;
            const qint64 restam = std::max<qint64>(0, ssl.TempoResposta - (QDateTime::currentMSecsSinceEpoch() - desde));
            progresso.Etapa(sEtapa + QStringLiteral("\r\n") + s("Aguardando a resposta da SEFAZ: %1 s").arg((restam + 999) / 1000));
        });
        if (TExecucaoNFe::AlgumaEmAndamento()) {
            bOcupado = true;
            sErro = TExecucaoNFe::MensagemOcupado();
        } else {
            // Sent as far as the database says before a byte leaves: whatever stops the send from
            // here on leaves it locked, to be consulted by its key. A request that provably never
            // left, or a refusal, puts it back.
            const TLoteEnvio lote = leLoteEnvio(db, iCodCabNFE);
            if (!bOffline && lote.existe && lote.bStatus && lote.status == TStatusLoteNFe::Preparada)
                enviadaSemRespostaEnvio(Principal(), iCodCabNFE);
            progresso.Etapa(sEtapa);
            relogio.start();
            // One document: the engine asks the synchronous reply.
            execucao.Executar([idLote](TZvNFe& nfe) { return nfe.WebServices().Envia(idLote.trimmed().toInt(), false); },
                              &sErro);
            relogio.stop();
            progresso.FimEtapas();
        }
        QObject::disconnect(c);
    }
    ws.AoReceberRecibo = nullptr;

    // Another operation of the engine under way: nothing was sent, the document is as it was.
    if (bOcupado) {
        if (!bOffline)
            voltaPreparadaEnvio(Principal(), iCodCabNFE, cab->tipEmi, xmlMontado, bNFCe ? QString() : chave);
        throw EZvNFeException(sErro);
    }

    // R1: a receipt another document holds; nothing more is stored, no window.
    if (bReciboDeOutra) {
        bReciboRepetido = true;
        return false;
    }

    TNFeRecepcao& env = ws.Enviar();
    TNFeRetRecepcao& ret = ws.Retorno();
    // The verdict is in the send's own reply (synchronous) or in its receipt's result.
    const bool bSincrona = !env.RespostaAssincrona();
    const TProtNFeCollectionItem* prot = bSincrona ? env.ProtocoloSincrono(chave) : protocoloDaChaveEnvio(ret, chave);
    // The verdict is the protocol's, read by the one table of codes (the engine knows fewer
    // denials); a protocol whose digest is not this document's is no verdict on it.
    const bool bDigestProprio = prot && (prot->digVal.isEmpty() || prot->digVal == nota.NFe().signature.DigestValue);
    const bool bConfirmada = prot && bDigestProprio && (DesfechoNFe::Autoriza(prot->cStat) || DesfechoNFe::Denega(prot->cStat));
    if (!bConfirmada) {
        // Refused for certain: the batch itself, or the document's protocol (204 aside: the
        // authority holds that key, so it is consulted next time, never built anew).
        const bool bLoteRecusado = !prot && env.cStat != 0 && env.cStat != 103 && env.Recibo().isEmpty();
        const bool bNotaRecusada = prot && bDigestProprio && prot->cStat != 204 && prot->cStat != 105;
        // Nothing came back and the request never went out whole: the authority has nothing.
        const bool bSemReciboNemResposta = !bLoteRecusado && !prot && env.Recibo().isEmpty() && ret.Recibo().isEmpty();
        // Only a request that provably never left (no connection, no secure one) is as unsent:
        // once it may have gone, the authority may hold it.
        bNaoSaiu = bSemReciboNemResposta && !ZvNFe1().SSL().GetRequisicaoEnviada();
        // The receipt came (the batch row "EV" with it) and its result consult got no answer:
        // the batch is the authority's, its verdict unknown.
        const bool bConsultaSemResposta = !bLoteRecusado && !prot && !bSemReciboNemResposta && ret.cStat == 0;
        // An offline NFC-e was handed to its customer signed: it stays as it is, to be sent again.
        // An NFC-e refused online keeps no key: its next send makes the document anew. One whose
        // answer was lost keeps its signed bytes and key, consulted by that key before anything.
        if ((bLoteRecusado || bNotaRecusada || bNaoSaiu) && !bOffline)
            voltaPreparadaEnvio(Principal(), iCodCabNFE, cab->tipEmi, xmlMontado, bNFCe ? QString() : chave);
        else if (bSemReciboNemResposta && !bOffline)
            bEnviadaSemResposta = enviadaSemRespostaEnvio(Principal(), iCodCabNFE);
        else if (bConsultaSemResposta && !bOffline)
            bEnviadaSemResposta = leLoteEnvio(db, iCodCabNFE).status == TStatusLoteNFe::Enviada;
        // An offline NFC-e refused for certain is corrected and made again under its number: the
        // refusal is kept on it until then, and the same bytes are never sent again.
        if ((bLoteRecusado || bNotaRecusada) && bOffline)
            gravaRecusaOfflineEnvio(db, iCodCabNFE,
                                    bNotaRecusada ? QString::number(prot->cStat) + QStringLiteral(" - ") + prot->xMotivo
                                                  : QString::number(env.cStat) + QStringLiteral(" - ") + env.xMotivo);
        if (sErro.isEmpty())
            sErro = !ret.Msg.isEmpty() ? ret.Msg : env.Msg;
        if (sErro.isEmpty())
            sErro = s("Lote não processado pela SEFAZ.");
        // The cashier reads the code to the support line.
        if (bNFCe && prot)
            sErro += QStringLiteral("\r") + s("Código do status: ") + QString::number(prot->cStat);
        if ((bLoteRecusado || bNotaRecusada) && bOffline)
            sErro += QStringLiteral("\r\r") + PendenciaOfflineNFCE();
        throw EZvNFeException(sErro);
    }
    // M3.3: the signed document with its protocol, both as they travelled (the engine's own
    // nfeProc is written again from its reading of them).
    // R2 with it, one step: the receipt's time is the protocol's.
    const QByteArray protXml = protNFeEnvio(bSincrona ? env.RetornoWS : ret.RetornoWS, chave);
    const QByteArray proc = nfeProcEnvio(nota.XMLAssinado(), protXml);
    const QDateTime recebimento = recebimentoEnvio(protXml, prot->dhRecbto);
    // The alerts of an authorisation with alerts, from the protocol as it travelled when it came.
    const QList<TAlertaProtocoloNFe> alertas = protXml.isEmpty() ? prot->Alertas : AlertasProtocoloNFe(protXml);
    // The authorisation's protocol, read before anything is written.
    const bool bAutoriza = DesfechoNFe::Autoriza(prot->cStat);
    const QString chaveProt = zvAuxiliar::CaracteresDaChave(prot->chNFe);
    TProtocoloAutorizacao p;
    if (bAutoriza) {
        p.nProt = prot->nProt;
        p.tpAmb = zvConversao::TipoAmbienteToStr(prot->tpAmb);
        p.verAplic = prot->verAplic;
        p.chNFe = chaveProt;
        p.digVal = prot->digVal;
        p.xMotivo = prot->xMotivo;
        p.cStat = prot->cStat;
        p.dhRecbto = recebimento;
        p.alertas = alertas;
    }
    // The verdict is stored whole or not at all, in one unit: the nfeProc, the receipt and the
    // authorisation. A lost connection between them left an nfeProc with no protocol recorded,
    // which no later press would consult. A restart of the database server that cuts the unit
    // only delays it (it comes out the same however often it runs); one that outlasts the wait
    // leaves the signed document sent without a verdict, which the next press consults by key.
    bool bChaveDeOutra = false;
    TUnitOfWork::GravaAtravesDoCorte(db, [&] {
        TUnitOfWork u(db);
        gravaXmlEnvio(db, iCodCabNFE, cab->tipEmi, proc.isEmpty() ? nota.XMLOriginal() : proc, chave);
        gravaReciboEnvio(Principal(), iCodCabNFE, reciboEnvio(ret.Recibo().isEmpty() ? env.Recibo() : ret.Recibo()), recebimento,
                         bOffline);
        // A key another header holds keeps the batch "EV" with no protocol.
        bChaveDeOutra = bAutoriza && ChaveRepetida(chaveProt, iCodCabNFE, cab->tipAmb);
        if (bAutoriza && !bChaveDeOutra) {
            GravaAutorizacao(iCodCabNFE, p);
            TLoteNFe(Principal()).Passa(cab->tipEmi == 4 && !bNFCe ? TTransicaoLoteNFe::ContingenciaDpec
                                                                  : TTransicaoLoteNFe::Autorizacao,
                                        iCodCabNFE);
        }
        u.Confirma();
    });

    // R3
    if (bAutoriza) {
        if (bChaveDeOutra) {
            bReciboRepetido = true;
            return false;
        }
        sChaveNFE = chaveProt;
        bNFeAutorizada = true;
    }

    // R5. The verdict is stored: a database lost by now does not make the send a failure for
    // want of the state's name in the reply window.
    const int cUF = bSincrona ? env.cUF : ret.cUF;
    QString sUF;
    try {
        sUF = RetornaUF(QString::number(cUF));
    } catch (const TErroBanco&) {
        sUF = zvAuxiliar::CodigoUFParaSigla(cUF);
    }
    MemoResp = QString::fromUtf8(bSincrona ? env.RetWS : ret.RetWS);
    memoRespWS = QString::fromUtf8(bSincrona ? env.RetornoWS : ret.RetornoWS);
    LoadXML(MemoResp);
    TRetornoNFe r;
    r.sEnvio = QString::fromUtf8(bSincrona ? env.EnvelopeSoap : ret.EnvelopeSoap);
    r.sRetorno = MemoResp;
    r.sTitulo = bNFCe ? QStringLiteral("ENVIO DE NFC-e") : QStringLiteral("ENVIO DE LOTE");
    const QString sRecibo = ret.Recibo().isEmpty() ? env.Recibo() : ret.Recibo();
    r.paineis << (zvConversao::TipoAmbienteToStr(bSincrona ? env.TpAmb : ret.TpAmb) == QLatin1String("1")
                      ? s("Ambiente: PRODUÇÃO")
                      : s("Ambiente: HOMOLOGAÇÃO"))
              << s("Versão aplicativo: ") + (bSincrona ? env.verAplic : ret.verAplic)
              << s("Código do status: ") + QString::number(prot->cStat)
              << s("Motivo: ") + prot->xMotivo << s("UF de origem: ") + sUF
              << (sRecibo.isEmpty() ? s("Processamento: síncrono") : s("Recibo: ") + sRecibo)
              << s("Protocolo: ") + prot->nProt;
    for (const TAlertaProtocoloNFe& a : alertas)
        r.paineis << DesfechoNFe::TextoDoAlerta(a);
    progresso.Retorno(r);
    return true; // R4
}

bool TFrmNovoModuloNFE::ReenviaPendenteNFE(const QString& idLote, int iCodCabNFE, TTipoEnvioNFe tipo)
{
    TProgressoJanelaNFe janela(*this);
    return ReenviaPendenteNFE(idLote, iCodCabNFE, janela, tipo);
}

bool TFrmNovoModuloNFE::ReenviaPendenteNFE(const QString& idLote, int iCodCabNFE, IProgressoNFe& progresso, TTipoEnvioNFe tipo)
{
    const QSqlDatabase db = Principal().DBAUTO();
    const std::optional<TCabecalhoEnvio> cab = leCabecalhoEnvio(db, iCodCabNFE);
    if (!cab)
        return false;
    const QString chave = XmlGuardadoNFe::ChaveDoXml(QString::fromUtf8(cab->xml));
    sChaveNFE = chave;
    bEnviadaSemResposta = false;
    bNaoSaiu = false;
    bConexaoPerdida = false;

    QString sPalavra;
    try {
        sPalavra = ConsultaNFE(chave, iCodCabNFE);
    } catch (const std::exception& e) {
        // Still no answer: nothing is sent while the authority may hold the document, which is
        // sent as far as the database says (an attempt cut before its status was written, too).
        if (tipo == TTipoEnvioNFe::NFCeOffline) {
            progresso.Aviso(falhaTransmissaoEnvio(mensagemDeEnvio(e), tipo), kAviso);
            return false;
        }
        bEnviadaSemResposta = enviadaSemRespostaEnvio(Principal(), iCodCabNFE);
        progresso.Aviso(bEnviadaSemResposta ? consultaSemRespostaEnvio(mensagemDeEnvio(e), tipo)
                                            : falhaTransmissaoEnvio(mensagemDeEnvio(e), tipo),
                        kAviso);
        return false;
    }

    if (sPalavra == DesfechoNFe::kAutorizado) {
        bNFeAutorizada = true;
        return true;
    }
    if (sPalavra == DesfechoNFe::kRepetido) {
        bReciboRepetido = true;
        return false;
    }
    if (sPalavra == DesfechoNFe::kDenegado)
        return true;
    // Authorised over other data: told by the consult, nothing recorded, nothing sent.
    if (sPalavra == DesfechoNFe::kDivergente)
        return false;
    if (sPalavra != DesfechoNFe::kNaoLocalizado) {
        // In processing, a duplicate, cancelled or refused: the control list is where it goes on.
        progresso.Informacao(tipo == TTipoEnvioNFe::NFe
                                   ? s("Essa NF-e já foi enviada. Acesse o controle de NF-e para consultar o status e/ou "
                                       "cancelar essa NF-e.")
                                   : s("Essa NFC-e já foi enviada. Acesse o controle de NFC-e para consultar o status e/ou "
                                       "cancelar essa NFC-e."),
                               kInformacao);
        return false;
    }

    return ReenviaAssinadaNFE(idLote, iCodCabNFE, progresso, tipo);
}

bool TFrmNovoModuloNFE::ReenviaAssinadaNFE(const QString& idLote, int iCodCabNFE, TTipoEnvioNFe tipo)
{
    TProgressoJanelaNFe janela(*this);
    return ReenviaAssinadaNFE(idLote, iCodCabNFE, janela, tipo);
}

bool TFrmNovoModuloNFE::ReenviaAssinadaNFE(const QString& idLote, int iCodCabNFE, IProgressoNFe& progresso, TTipoEnvioNFe tipo)
{
    const QSqlDatabase db = Principal().DBAUTO();
    const std::optional<TCabecalhoEnvio> cab = leCabecalhoEnvio(db, iCodCabNFE);
    if (!cab)
        return false;
    sChaveNFE = XmlGuardadoNFe::ChaveDoXml(QString::fromUtf8(cab->xml));
    bEnviadaSemResposta = false;
    bNaoSaiu = false;
    bConexaoPerdida = false;
    // Unknown to the authority: the same signed bytes go again.
    try {
        TNotasFiscais& notas = ZvNFe1().NotasFiscais();
        notas.Clear();
        NotaFiscal& nota = notas.Add();
        nota.LerXML(cab->xml);
        nota.SetXMLAssinado(cab->xml);
        MemoEnvio = QString::fromUtf8(cab->xml);
        // A refusal now puts back the document as it was kept: the signature removed makes it
        // no pending attempt.
        QByteArray semAssinatura = cab->xml;
        const qsizetype ini = semAssinatura.indexOf("<Signature");
        const qsizetype fim = ini < 0 ? -1 : semAssinatura.indexOf("</Signature>", ini);
        if (fim >= 0)
            semAssinatura.remove(ini, fim + 12 - ini);
        return TransmiteNFE(idLote, iCodCabNFE, semAssinatura, progresso, tipo);
    } catch (const std::exception& e) {
        progresso.Aviso(FalhaDoEnvioNFE(e, tipo), kAviso);
        return false;
    }
}

bool TFrmNovoModuloNFE::EnvioPendenteNFE(int iCodCabNFE) const
{
    const QSqlDatabase db = m_principal.DBAUTO();
    const std::optional<TCabecalhoEnvio> cab = leCabecalhoEnvio(db, iCodCabNFE);
    return cab && envioPendente(*cab, leLoteEnvio(db, iCodCabNFE));
}

QString TFrmNovoModuloNFE::FalhaLocalNFE(const QString& sMotivo, TTipoEnvioNFe tipo)
{
    return s("A %1 não foi enviada: a verificação do próprio sistema a recusou antes do envio, e nada chegou à SEFAZ. "
             "Corrija o que segue e transmita novamente.")
               .arg(tipo == TTipoEnvioNFe::NFe ? s("NF-e") : s("NFC-e"))
           + QStringLiteral("\r\r") + sMotivo;
}

QString TFrmNovoModuloNFE::FalhaTransmissaoNFE(const QString& sMensagem, TTipoEnvioNFe tipo)
{
    return falhaTransmissaoEnvio(sMensagem, tipo);
}

QString TFrmNovoModuloNFE::MensagemDeErroNFE(const std::exception& e) { return mensagemDeEnvio(e); }

bool TFrmNovoModuloNFE::ConexaoPerdidaNFE(const std::exception& e) { return conexaoPerdidaEnvio(e); }

QString TFrmNovoModuloNFE::FalhaDoEnvioNFE(const std::exception& e, TTipoEnvioNFe tipo)
{
    // The database lost, not the authority: told so, the document left for its key's consult.
    if (conexaoPerdidaEnvio(e)) {
        bConexaoPerdida = true;
        return conexaoPerdidaMensagemEnvio(e, tipo);
    }
    if (bEnviadaSemResposta)
        return semRespostaEnvio(mensagemDeEnvio(e), tipo);
    // Unreached: said once, in the transport's words, with nothing for the user to correct.
    if (bNaoSaiu && tipo != TTipoEnvioNFe::NFCeOffline)
        return naoSaiuEnvio(TDFeHttpOpenSSL::DescricaoFalha(ZvNFe1().SSL().GetInternalErrorCode(), false), tipo);
    return falhaTransmissaoEnvio(mensagemDeEnvio(e), tipo);
}

bool TFrmNovoModuloNFE::ValidaNaJanelaNFE(IProgressoNFe& progresso)
{
    // V1
    TZvNFe& nfe = ZvNFe1();
    NotaFiscal& nota = nfe.NotasFiscais()[0];
    TRetornoNFe retorno;
    retorno.sEnvio = QString::fromUtf8(nota.XMLOriginal());
    retorno.sRetorno = nota.Alertas();
    retorno.sTitulo = s("VALIDAÇÃO DE XML");
    nfe.Configuracoes().Geral().ExibirErroSchema = false;
    nfe.Configuracoes().Geral().SetFormatoAlerta(kFormatoAlertaValidacaoEnvio);
    bool bResultado = false;
    try {
        nfe.NotasFiscais().Validar();
        retorno.paineis << (nota.Alertas().isEmpty() ? s("Schemas XML valido.") : s("Alertas: ") + nota.Alertas());
        QString sErros;
        if (!nfe.NotasFiscais().ValidarRegrasdeNegocios(sErros))
            retorno.paineis << (s("Regras de Negócio: ") + sErros);
        else
            bResultado = true;
    } catch (const std::exception& e) {
        retorno.paineis << (s("Erro: ") + nota.ErroValidacao());
        retorno.paineis << (s("Erro Completo: ") + nota.ErroValidacaoCompleto());
        retorno.paineis << (s("Erro Interno: ") + mensagemDeEnvio(e));
        bResultado = false;
    }
    progresso.Retorno(retorno);
    // V3
    nfe.Configuracoes().Geral().ExibirErroSchema = true;
    nfe.Configuracoes().Geral().SetFormatoAlerta(kFormatoAlertaEnvio);
    return bResultado;
}

bool TFrmNovoModuloNFE::ValidaNaGradeNFE()
{
    // V2
    TZvNFe& nfe = ZvNFe1();
    NotaFiscal& nota = nfe.NotasFiscais()[0];
    nfe.Configuracoes().Geral().ExibirErroSchema = false;
    nfe.Configuracoes().Geral().SetFormatoAlerta(kFormatoAlertaValidacaoEnvio);
    bool bResultado = false;
    try {
        nfe.NotasFiscais().Validar();
        if (!nota.Alertas().isEmpty())
            AddLinhaGradeValidacao(kAbaValidacaoEnvio, QStringLiteral("Alertas"), nota.Alertas());
        QString sErros;
        if (!nfe.NotasFiscais().ValidarRegrasdeNegocios(sErros)) {
            for (const QString& regra : RegrasDaValidacaoNFE(sErros))
                AddLinhaGradeValidacao(kAbaValidacaoEnvio, QStringLiteral("Regra"), regra);
        } else {
            bResultado = true;
        }
    } catch (const std::exception&) {
        const QString sCompleto = nota.ErroValidacaoCompleto();
        if (sCompleto.trimmed().isEmpty()) {
            bResultado = true;
        } else {
            AddLinhaGradeValidacao(kAbaValidacaoEnvio, QStringLiteral("Schema"), sCompleto);
            bResultado = false;
        }
    }
    // V3
    nfe.Configuracoes().Geral().ExibirErroSchema = true;
    nfe.Configuracoes().Geral().SetFormatoAlerta(kFormatoAlertaEnvio);
    return bResultado;
}

QStringList TFrmNovoModuloNFE::RegrasDaValidacaoNFE(const QString& sErros)
{
    // Every line one rule: the engine's text starts with the line naming the document. A last
    // line without its break is a rule too.
    QString t = sErros;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    t.replace(QLatin1Char('\n'), QLatin1Char(';'));
    t.replace(QLatin1Char('\r'), QLatin1Char(';'));
    QStringList regras;
    for (const QString& parte : t.split(QLatin1Char(';')))
        if (!parte.trimmed().isEmpty())
            regras << parte;
    return regras;
}
