#include "fiscal/nfe/preparacao/TransmissaoNFCe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/nfe/emissao/DesfechoNFe.h"
#include "fiscal/nfe/emissao/LoteNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasOutrosNFe.h"
#include "fiscal/nfe/preparacao/TotaisNFe.h"
#include "fiscal/nfe/preparacao/ValidacaoNFe.h"
#include "context/DMPrincipal.h"

#include <QInputDialog>
#include <QRegularExpression>
#include <QSqlQuery>

#include <exception>

namespace {

const QString kSoAutorizadaTransmissaoNFCe = QStringLiteral("Só é possível enviar uma NF-e com uso AUTORIZADO.");

bool perguntaTransmissaoNFCe(IMensagens& msg, const QString& sTexto)
{
    return msg.Pergunta(sTexto, kPergunta);
}

} // namespace

int TTransmissaoNFCe::codDanfe() const
{
    return m_prep.Documento().CodDanfe();
}

bool TTransmissaoNFCe::nota(const QString& sTexto, int iMs)
{
    return PassosTransmissaoNFe::MostraNota(Notas, Nota, sTexto, iMs, false);
}

void TTransmissaoNFCe::fechaNota()
{
    if (FechaNota)
        FechaNota();
}

void TTransmissaoNFCe::recarrega()
{
    PassosTransmissaoNFe::Recarrega(m_prep, Recarrega);
}

void TTransmissaoNFCe::preparaModulo()
{
    m_modulo.bNFCE = true;
}

void TTransmissaoNFCe::NovoImprimeDanfe()
{
    const QString sImpressora = ImpressoraNFCeConfigNFe(m_prep.Db());
    try {
        m_modulo.ImprimeNFCE(codDanfe(), sImpressora.trimmed(), true);
    } catch (const std::exception& e) {
        // The document stays authorised; the receipt is printed again from the list.
        m_prep.Mensagens().Aviso(s("Não foi possível imprimir a NFC-e.\n") + PassosTransmissaoNFe::TextoErro(e), kAviso);
    }
}

QString TTransmissaoNFCe::chave(const QString& sDoEnvio)
{
    QSqlQuery q = Sql::Consulta(m_prep.Db(), s("SELECT CM_CHA_VE_NFE, CM_XML_ENTRG FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                {codDanfe()});
    if (!q.next())
        return {};
    const QString sGuardada = q.value(0).toString().trimmed();
    if (!sGuardada.isEmpty())
        return sGuardada;
    if (!sDoEnvio.trimmed().isEmpty())
        return sDoEnvio.trimmed();
    // The XML stored as a send began names the key it went with.
    static const QRegularExpression kId(QStringLiteral("<infNFe[^>]*\\bId\\s*=\\s*\"NFe([0-9]{6}[0-9A-Z]{14}[0-9]{24})\""));
    const QRegularExpressionMatch m = kId.match(QString::fromUtf8(q.value(1).toByteArray()));
    return m.hasMatch() ? m.captured(1) : QString();
}

QString TTransmissaoNFCe::consultaPorChave(const QString& sDoEnvio)
{
    using namespace DesfechoNFe;
    IMensagens& msg = m_prep.Mensagens();
    const QString sChave = chave(sDoEnvio);
    if (sChave.isEmpty())
        return {};
    const QString sPalavra = m_modulo.ConsultaNFE(sChave, codDanfe());
    if (sPalavra == kCancelada) {
        msg.Aviso(s("Essa NFC-e foi cancelada."), kAviso);
        PassosTransmissaoNFe::Passa(m_prep, TTransicaoLoteNFe::Cancelamento);
    } else if (sPalavra == kDenegado) {
        msg.Aviso(s("Denegado."), kAviso);
        PassosTransmissaoNFe::Passa(m_prep, TTransicaoLoteNFe::Denegacao);
    } else if (sPalavra == kAutorizado) {
        // The consult recorded the authorisation: what follows cannot make it a failure.
        if (!depoisDaAutorizacao([this] {
                PassosTransmissaoNFe::Passa(m_prep, TTransicaoLoteNFe::Autorizacao);
                recarrega();
            }))
            return sPalavra;
        fimAutorizado(true);
    }
    return sPalavra;
}

bool TTransmissaoNFCe::depoisDaAutorizacao(const std::function<void()>& passos)
{
    try {
        passos();
        return true;
    } catch (const std::exception& e) {
        if (!TFrmNovoModuloNFE::ConexaoPerdidaNFE(e))
            throw;
        fechaNota();
        m_prep.Mensagens().Aviso(PassosTransmissaoNFe::AutorizadaSemConexao(true), kAviso);
        return false;
    }
}

void TTransmissaoNFCe::fimAutorizado(bool bPorChave)
{
    IMensagens& msg = m_prep.Mensagens();
    // Told, never held: the cashier's receipt is what the customer waits for.
    nota(bPorChave ? s("Uso da NFC-e autorizado...") : s("Uso da NFCe autorizado..."));
    // Every caller has just read the document again: its number is the one to write.
    try {
        m_prep.Outros().NumeroParaOrigens();
    } catch (const TErroBanco& erro) {
        // The document is authorised whatever its sources say: told, and the receipt still printed.
        msg.Aviso(s("Não foi possível gravar o número da NFC-e nos documentos de origem.\n") + erro.Mensagem(), kAviso);
    }
    nota(bPorChave ? s("Preparando DANFE NFC-e...") : s("Preparando DANFE..."));
    if (perguntaTransmissaoNFCe(msg, s("Deseja Imprimir o DANFE agora?")))
        NovoImprimeDanfe();
    if (perguntaEmail())
        EnviaPorEmail();
    fechaNota();
}

bool TTransmissaoNFCe::perguntaEmail()
{
    return PerguntaEmailNFCeConfigNFe(m_prep.Db());
}

TResultadoEnvioNFe TTransmissaoNFCe::chamaModulo(const std::function<TResultadoEnvioNFe()>& chamada)
{
    preparaModulo();
    try {
        return chamada();
    } catch (const std::exception& e) {
        m_prep.Mensagens().Aviso(PassosTransmissaoNFe::TextoErro(e), kAviso);
        return {};
    }
}

bool TTransmissaoNFCe::reenviaOffline()
{
    IMensagens& msg = m_prep.Mensagens();
    // Refused before: what the authority said, and that it goes made again under its number.
    const QString sRecusa = m_prep.RecusaOffline();
    const QString sPergunta =
        sRecusa.isEmpty()
            ? s("Essa NFC-e foi transmitida em contingência offline. Deseja re-transmitir essa NFC-e (online)")
            : s("A SEFAZ rejeitou essa NFC-e emitida em contingência offline (%1).\rEla será gerada e assinada de novo, com as "
                "correções feitas, o mesmo número, a mesma série e a mesma chave. Deseja re-transmitir essa NFC-e (online)")
                  .arg(sRecusa);
    if (!perguntaTransmissaoNFCe(msg, sPergunta))
        return false;
    const TLote lote = PassosTransmissaoNFe::LeLote(m_prep);
    // The stored signed document goes as it is: its date-time cannot be typed again.
    const TResultadoEnvioNFe envio = chamaModulo([&] { return m_modulo.ReEnviaNFCE(QString::number(lote.iIdLote), codDanfe()); });
    // The database lost on the way: told by the module; nothing more is asked of it now.
    if (envio.bConexaoPerdida)
        return true;
    if (!envio.bOk || !envio.bAutorizada)
        return false;
    // Authorised unless another station settled it meanwhile (cancelled, denied): that one stays.
    PassosTransmissaoNFe::Passa(m_prep, TTransicaoLoteNFe::Autorizacao);
    recarrega();
    fimAutorizado(false);
    return true;
}

bool TTransmissaoNFCe::preparaNumerada(const QDateTime& dhInformada)
{
    IMensagens& msg = m_prep.Mensagens();
    QString sRecusa;
    bool bPreparada = false;
    const auto prepara = [&] {
        try {
            m_modulo.PreparaNFCE(codDanfe(), dhInformada);
            bPreparada = true;
        } catch (const std::exception& e) {
            sRecusa = PassosTransmissaoNFe::TextoErro(e);
        }
        return bPreparada;
    };
    const auto numerada = [this] {
        const TRegistroNFe& cab = m_prep.Documento().Cabecalho();
        return !cab.Nulo(s("CM_NUM_NF")) && cab.Numero(s("CM_NUM_NF")) > 0;
    };
    const bool bJaNumerada = numerada();
    // The number and the document made with it in one unit: what the program's own check
    // refuses takes no number, and no gap is left for the shop to void. The preparation is read
    // again after the send, not in between.
    if (!bJaNumerada && !PassosTransmissaoNFe::Numera(m_prep, true, prepara, false) && sRecusa.isEmpty())
        return false;
    // Numbered by another station meanwhile: that number, read now.
    if (!bJaNumerada && !bPreparada && sRecusa.isEmpty())
        m_prep.Abre(codDanfe());
    // Numbered already (or by that other station): made ready in a unit of its own.
    if (!bPreparada && sRecusa.isEmpty() && numerada()) {
        try {
            TUnitOfWork uow(m_prep.Db());
            if (prepara())
                uow.Confirma();
        } catch (const TErroBanco& erro) {
            bPreparada = false;
            sRecusa = erro.Mensagem();
        }
    }
    if (bPreparada)
        return true;
    fechaNota();
    msg.Aviso(m_modulo.FalhaLocalNFCE(sRecusa)
                  + (bJaNumerada ? QString() : s("\r\rNenhum número de NFC-e foi usado: a próxima transmissão o toma.")),
              kAviso);
    recarrega();
    return false;
}

void TTransmissaoNFCe::envia(bool bCtrl, bool bOffline)
{
    IMensagens& msg = m_prep.Mensagens();
    if (!perguntaTransmissaoNFCe(msg, s("Confira todas as informações antes de enviar a NFC-e.\rUtilize o botão: PRÉ-VALIDAÇÃO - "
                                        "para verificar se existem problemas.\rDeseja enviar a NFC-e agora?")))
        return;
    // Typing the emission date-time backdates a fiscal document: the right first, then the log.
    if (bCtrl && !m_prep.Principal().TemAutorizacao(kTelaDataHoraNFCe)) {
        msg.Aviso(s("Usuário sem autorização para informar a data e hora de emissão da NFC-e."), kAviso);
        return;
    }
    if (!PassosTransmissaoNFe::CriaLote(m_prep))
        return;
    const TLote lote = PassosTransmissaoNFe::LeLote(m_prep);
    preparaModulo();
    TResultadoEnvioNFe envio;
    bool bNova = false;
    QDateTime dhInformada;
    // An earlier send whose answer never came is the module's to settle by its key first.
    if (m_modulo.EnvioPendenteNFE(codDanfe())) {
        envio = chamaModulo([&] { return m_modulo.EnviaNFCE(TModoEnvioNFe::Envio, QString::number(lote.iIdLote), codDanfe(), bCtrl); });
    } else {
        // Asked before the numbering's unit: no transaction waits on the user.
        dhInformada = bCtrl ? m_modulo.PedeEmissaoNFCE(codDanfe()) : QDateTime();
        bNova = true;
        if (!preparaNumerada(dhInformada))
            return;
        const TRegistroNFe& cab = m_prep.Documento().Cabecalho();
        const QString sNumero = bCtrl || bOffline ? QString::number(qRound64(
                                                        Sql::Primeiro(m_prep.Db(), s("SELECT CM_NUM_NF FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                                                      {codDanfe()})
                                                            .toDouble()))
                                                  : QString();
        if (bCtrl)
            m_prep.Principal().RegistraLOG(s("NFCE DATA HORA"), s("INFORMOU DATA/HORA DE EMISSAO DA NFCE - Cod:")
                                                                    + QString::number(codDanfe()) + s(" Nr:") + sNumero);
        if (bOffline)
            m_prep.Principal().RegistraLOG(s("NFCE OFFLINE"), s("EMITIU NFCE OFFLINE - Nr:") + sNumero + s(" ") + s("SERIE:")
                                                                  + cab.Texto(s("CM_SER_IE")).trimmed() + s(" ") + s("Ambiente:")
                                                                  + AmbienteNFCeConfigNFe(m_prep.Db()).trimmed());
        envio = chamaModulo([&] { return m_modulo.EnviaPreparadaNFCE(QString::number(lote.iIdLote), codDanfe()); });
    }
    // Nothing reached the authority: the counter may issue the same sale offline instead. Only a
    // document made anew by this press, never one an earlier send may have taken there (the same
    // sale under two keys would be two documents). Its checks were passed, or gone on from on the
    // clerk's word, already: they hold for the offline emission as they did for the send.
    // The database lost on the way: told by the module, the document left for its key's consult.
    if (envio.bConexaoPerdida)
        return;
    bool bSemConexao = false;
    if (!envio.bOk && bNova && !bOffline && envio.bNaoSaiu) {
        bSemConexao = true;
        if (const TResultadoEnvioNFe offline = emiteOfflineSemConexao(dhInformada); offline.bOk)
            envio = offline;
    }
    // The status first: the one reload then shows the document as the send left it.
    const bool bAutorizada = envio.bOk && envio.bAutorizada;
    if (bAutorizada) {
        if (!depoisDaAutorizacao([&] {
                PassosTransmissaoNFe::Passa(m_prep, envio.bAutorizadaOffline ? TTransicaoLoteNFe::ContingenciaOffline
                                                                             : TTransicaoLoteNFe::Autorizacao);
                recarrega();
            }))
            return;
    } else {
        recarrega();
    }
    if (bAutorizada) {
        fimAutorizado(false);
        m_bAtualizada = true;
        return;
    }
    if (envio.bReciboRepetido) {
        msg.Aviso(s("A receita retornou um número de recibo referente a outra NF-e. Tente novamente. Caso o erro persista entre "
                    "em contato com a ZAVOR."),
                  kAviso);
        return;
    }
    // Sent but not authorised (denied, or the answer lost): the authority's verdict on the key
    // the module sent. A send that never got as far as the authority has no key to ask about.
    if (!bSemConexao && !envio.sChave.trimmed().isEmpty() && !envio.bNaoSaiu && !envio.bEnviadaSemResposta)
        consultaPorChave(envio.sChave);
}

TResultadoEnvioNFe TTransmissaoNFCe::emiteOfflineSemConexao(const QDateTime& dhInformada)
{
    IMensagens& msg = m_prep.Mensagens();
    if (!perguntaTransmissaoNFCe(
            msg, s("Não foi possível conectar à SEFAZ: a NFC-e não foi enviada.\rDeseja emiti-la agora em contingência offline?\r"
                   "Após gerar a NFC-e ela não poderá ser alterada e deverá ser retransmitida quando a SEFAZ voltar, respeitando "
                   "os prazos estabelecidos pela SEFAZ do estado.")))
        return {};
    const QSqlDatabase db = m_prep.Db();
    // Taken only while it is still prepared, with no key the authority could hold: another
    // station may have sent it meanwhile.
    {
        TUnitOfWork uow(db);
        QSqlQuery q = Sql::Consulta(db,
                                    s("UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 9 WHERE CM_COD_DANFE = ? AND COALESCE(CM_TIP_EMI, 1) = 1 "
                                      "AND COALESCE(TRIM(CM_CHA_VE_NFE), '') = '' AND EXISTS (SELECT 1 FROM TAB_LOTE_DANFE L "
                                      "WHERE L.CM_COD_DANFE = TAB_CAB_DANFE.CM_COD_DANFE AND L.CM_STA_TUS = ?)"),
                                    {codDanfe(), Codigo(TStatusLoteNFe::Preparada)});
        if (q.numRowsAffected() != 1) {
            msg.Aviso(s("A NFC-e foi alterada em outra estação e não foi emitida em contingência offline."), kAviso);
            return {};
        }
        uow.Confirma();
    }
    m_prep.Abre(codDanfe());
    const TRegistroNFe& cab = m_prep.Documento().Cabecalho();
    const QString sNumero = QString::number(qRound64(cab.Numero(s("CM_NUM_NF"))));
    m_prep.Principal().RegistraLOG(s("NFCE OFFLINE"), s("EMITIU NFCE OFFLINE - Nr:") + sNumero + s(" ") + s("SERIE:")
                                                          + cab.Texto(s("CM_SER_IE")).trimmed() + s(" ") + s("Ambiente:")
                                                          + AmbienteNFCeConfigNFe(db).trimmed());
    const TLote lote = PassosTransmissaoNFe::LeLote(m_prep);
    preparaModulo();
    if (preparaNumerada(dhInformada)) {
        const TResultadoEnvioNFe envio =
            chamaModulo([&] { return m_modulo.EnviaPreparadaNFCE(QString::number(lote.iIdLote), codDanfe()); });
        if (envio.bOk && envio.bAutorizadaOffline)
            return envio;
    }
    // Not made ready (the refusal was told): the document goes back to a normal emission.
    TUnitOfWork uow(db);
    Sql::Consulta(db,
                  s("UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 1 WHERE CM_COD_DANFE = ? AND CM_TIP_EMI = 9 AND EXISTS (SELECT 1 FROM "
                    "TAB_LOTE_DANFE L WHERE L.CM_COD_DANFE = TAB_CAB_DANFE.CM_COD_DANFE AND L.CM_STA_TUS = ?)"),
                  {codDanfe(), Codigo(TStatusLoteNFe::Preparada)});
    uow.Confirma();
    return {};
}

void TTransmissaoNFCe::Transmitir(bool bSalvarPendente, bool bCtrl)
{
    IMensagens& msg = m_prep.Mensagens();
    m_bAtualizada = false;
    if (codDanfe() <= 0)
        return;
    m_prep.bNFCe = true;
    try {
        // 2. Only what is saved is sent.
        if (bSalvarPendente) {
            msg.Aviso(s("Salve as alterações da NF-e antes de enviar a NFC-e."), kAviso);
            return;
        }
        m_prep.Abre(codDanfe());
        const bool bOffline = m_prep.Documento().Cabecalho().Inteiro(s("CM_TIP_EMI")) == 9;
        // 3. The pre-validation, one check and one choice for every emission type: what the
        // clerk may go on from online (a new product's empty approximate-tax source) does not
        // refuse the offline contingency, chosen here or offered after a send that never left.
        // The module's own check of the document (what the NFC-e cannot carry, its schema) runs
        // as it is made ready to go, online and offline, where a refusal takes no number: not
        // here as well.
        const bool bValida = PreValida ? PreValida() : TValidacaoNFe(m_prep).ValidaNFCE(nullptr);
        if (!bValida
            && !perguntaTransmissaoNFCe(
                msg, s("Existem problemas na pré-validação da NFC-e. Deseja transmitir a NFC-e, ignorando os problemas?")))
            return;
        TLote lote = PassosTransmissaoNFe::LeLote(m_prep);
        const bool bNova = !lote.bExiste || lote.sStatus == Codigo(TStatusLoteNFe::Preparada);
        // 4. The offline contingency, on the user's word.
        if (bOffline && bNova
            && !perguntaTransmissaoNFCe(
                msg, s("Você optou por transmitir essa NFC-e em modo contingência.\rVerifique com sua contabilidade e SEFAZ do seu "
                       "estado antes de enviar a NFC-e em contingência.\rApós gerar a NFC-e ela não poderá ser alterada e deverá "
                       "ser retransmitida respeitando os prazos estabelecidos pela SEFAZ do estado.\rDeseja continuar?")))
            return;
        // 5. The number is taken with the document made ready, once the send is confirmed;
        // what would stop its numbering stops here.
        const TRegistroNFe& cab = m_prep.Documento().Cabecalho();
        if ((cab.Nulo(s("CM_NUM_NF")) || cab.Numero(s("CM_NUM_NF")) <= 0) && !PassosTransmissaoNFe::PodeNumerar(m_prep, true))
            return;
        // 6. The typed totals against the computed ones: the same question online and offline.
        const bool bTotais = ComparaTotais ? ComparaTotais() : m_prep.Totais().ComparaTotaisNFCE(false, nullptr);
        if (!bTotais && !perguntaTransmissaoNFCe(msg, s("Os valores informados nos TOTAIS da NFC-e diferem dos valores calculados "
                                                        "automaticamente pelo sistema. Deseja continuar?")))
            return;
        // 7. The offline emission is logged with its number, once it has one (envia).
        // 8. A document kept offline: sent online, or printed and consulted.
        lote = PassosTransmissaoNFe::LeLote(m_prep);
        if (lote.sStatus == Codigo(TStatusLoteNFe::AutorizadaOffline)) {
            if (reenviaOffline())
                return;
            if (perguntaTransmissaoNFCe(msg, s("Deseja Imprimir a NFC-e?")))
                NovoImprimeDanfe();
            if (perguntaEmail())
                EnviaPorEmail();
            lote = PassosTransmissaoNFe::LeLote(m_prep);
        }
        // 9. A new one is sent; 10. any other is the authority's to tell.
        if (!lote.bExiste || lote.sStatus == Codigo(TStatusLoteNFe::Preparada) || m_modulo.EnvioPendenteNFE(codDanfe()))
            envia(bCtrl, bOffline && bNova);
        else
            consultaPorChave();
    } catch (const std::exception& e) {
        fechaNota();
        msg.Aviso(PassosTransmissaoNFe::TextoErro(e), kAviso);
    }
}

void TTransmissaoNFCe::EnviaPorEmail(bool bSalvarPendente, bool bDestinatarioEditando)
{
    IMensagens& msg = m_prep.Mensagens();
    if (codDanfe() <= 0)
        return;
    if (bDestinatarioEditando) {
        msg.Aviso(s("Salve ou cancele as alterações nos dados do destinatário antes de enviar a NFC-e por e-mail."), kAviso);
        return;
    }
    if (bSalvarPendente) {
        msg.Aviso(s("Salve as alterações da NFC-e antes de enviá-la por e-mail."), kAviso);
        return;
    }
    try {
        const TLote lote = PassosTransmissaoNFe::LeLote(m_prep);
        if (!lote.bExiste) {
            msg.Aviso(kSoAutorizadaTransmissaoNFCe, kAviso);
            return;
        }
        if (!perguntaTransmissaoNFCe(msg, s("Deseja enviar essa NFC-e por E-MAIL?")))
            return;
        if (!StatusLoteNFeAutorizado(lote.sStatus)) {
            msg.Aviso(kSoAutorizadaTransmissaoNFCe, kAviso);
            return;
        }
        nota(s("Enviando NFC-e por e-mail..."), 1000);
        fechaNota();
        // An identified customer with an address gets it there; anyone else is asked for one.
        const TRegistroNFe& cab = m_prep.Documento().Cabecalho();
        QString sPara;
        const int iCodCli = cab.Inteiro(s("CM_COD_CLI"));
        if (iCodCli > 0 && cab.Texto(s("CM_INFO_DEST")).trimmed() == s("S"))
            sPara = Sql::Primeiro(m_prep.Db(), s("SELECT CM_MAIL_SPED FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli})
                        .toString()
                        .trimmed();
        if (sPara.isEmpty()) {
            bool bOk = false;
            if (PedeEmail) {
                bOk = PedeEmail(sPara);
            } else {
                sPara = QInputDialog::getText(m_prep.pJanela, s("Informe o e-mail"), s("INFORMAR"), QLineEdit::Normal, QString(), &bOk);
            }
            sPara = sPara.trimmed();
            // A cancelled box, or one left blank, names nobody to send to.
            if (!bOk || sPara.isEmpty())
                return;
        }
        // Told only when the mail went out: the module answers true only then.
        if (m_modulo.EnviarNFCEporEmail(codDanfe(), sPara))
            msg.Aviso(s("Enviado com sucesso."), kAviso);
    } catch (const std::exception& e) {
        fechaNota();
        msg.Aviso(PassosTransmissaoNFe::TextoErro(e), kAviso);
    }
}
