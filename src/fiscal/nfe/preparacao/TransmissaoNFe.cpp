#include "fiscal/nfe/preparacao/TransmissaoNFe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/nfe/emissao/DesfechoNFe.h"
#include "fiscal/nfe/emissao/LoteNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/emissao/ProgressoNFe.h"
#include "fiscal/nfe/preparacao/PassosTransmissaoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "fiscal/nfe/preparacao/RegrasOutrosNFe.h"
#include "fiscal/nfe/preparacao/TotaisNFe.h"
#include "fiscal/nfe/preparacao/ValidacaoNFe.h"
#include "context/DMPrincipal.h"
#include "fiscal/comum/RelogioFiscal.h"

#include <QSqlQuery>

#include <exception>

namespace {

const QString kJaEnviadaTransmissaoNFe = QStringLiteral(
    "Essa NF-e já foi enviada. Acesse o controle de NF-e para consultar o status e/ou cancelar essa NF-e.");

} // namespace

int TTransmissaoNFe::codDanfe() const
{
    return m_prep.Documento().CodDanfe();
}

bool TTransmissaoNFe::nota(const QString& sTexto, int iMs, bool bCancelavel)
{
    return PassosTransmissaoNFe::MostraNota(Notas, Nota, sTexto, iMs, bCancelavel);
}

void TTransmissaoNFe::fechaNota()
{
    if (FechaNota)
        FechaNota();
}

void TTransmissaoNFe::recarrega()
{
    PassosTransmissaoNFe::Recarrega(m_prep, Recarrega);
}

TTransmissaoNFe::TLote TTransmissaoNFe::leLote()
{
    return PassosTransmissaoNFe::LeLote(m_prep);
}

bool TTransmissaoNFe::numera()
{
    return PassosTransmissaoNFe::Numera(m_prep, false);
}

bool TTransmissaoNFe::criaLote()
{
    return PassosTransmissaoNFe::CriaLote(m_prep);
}

bool TTransmissaoNFe::contingenciaOk()
{
    IMensagens& msg = m_prep.Mensagens();
    const TRegistroNFe& cab = m_prep.Documento().Cabecalho();
    const int iTipEmi = cab.Inteiro(s("CM_TIP_EMI"));
    const bool bSemDataHora = cab.Nulo(s("CM_DAT_DPEC")) || cab.Nulo(s("CM_HOR_DPEC"));
    const QString sJust = cab.Texto(s("CM_JUST_DPEC")).trimmed();
    if (const QString sRecusa = TFrmNovoModuloNFE::TipoEmissaoRecusado(iTipEmi); !sRecusa.isEmpty()) {
        msg.Aviso(sRecusa, kAviso);
        return false;
    }
    if (iTipEmi == 6 || iTipEmi == 7) {
        if (bSemDataHora) {
            msg.Aviso(s("A data/hora SVC-XX deve ser informada para tipo de emissão em Contingência SVC-XX."), kAviso);
            return false;
        }
        if (sJust.isEmpty()) {
            msg.Aviso(s("A justificativa deve ser informada para tipo de emissão em Contingência SVC-XX."), kAviso);
            return false;
        }
        if (sJust.size() < 15) {
            msg.Aviso(s("A justificativa deve ter no mínimo 15 caracteres para tipo de emissão em Contingência SVC-XX."),
                      kAviso);
            return false;
        }
    }
    return true;
}

void TTransmissaoNFe::defineStatus(TTransicaoLoteNFe transicao)
{
    PassosTransmissaoNFe::Passa(m_prep, transicao);
}

void TTransmissaoNFe::preparaModulo()
{
    const TCreditoSimplesNFe credito = m_prep.ICMS().CarregaDadosSIMPLES();
    m_modulo.dCredICMS = credito.dCredICMS.Reais();
    m_modulo.dAlqCredICMS = credito.dAlqCredICMS;
}

void TTransmissaoNFe::NovoImprimeDanfe()
{
    m_modulo.ImprimirNFE(codDanfe(), false, QString());
}

void TTransmissaoNFe::fimAutorizado(bool bEmail)
{
    nota(s("Uso da NFe autorizado..."), 1000);
    fechaNota();
    if (m_bNumeroParaOrigens) {
        try {
            m_prep.Outros().NumeroParaOrigens();
        } catch (const std::exception& e) {
            if (!TFrmNovoModuloNFE::ConexaoPerdidaNFE(e))
                throw;
            m_prep.Mensagens().Aviso(PassosTransmissaoNFe::AutorizadaSemConexao(false), kAviso);
            return;
        }
    }
    nota(s("Preparando DANFE..."));
    try {
        NovoImprimeDanfe();
        fechaNota();
    } catch (const std::exception& e) {
        // The printer is no reason not to mail the document: told, and the ending goes on.
        fechaNota();
        m_prep.Mensagens().Aviso(s("Não foi possível imprimir o DANFE.\n") + PassosTransmissaoNFe::TextoErro(e), kAviso);
    }
    if (bEmail)
        EnviaPorEmail();
}

QString TTransmissaoNFe::chaveDoDocumento()
{
    // The key of the document last built; a module made after that send has the stored one.
    const QString sChave = m_modulo.sChaveNFE.trimmed();
    if (!sChave.isEmpty())
        return sChave;
    return Sql::Primeiro(m_prep.Db(), s("SELECT CM_CHA_VE_NFE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {codDanfe()})
        .toString()
        .trimmed();
}

void TTransmissaoNFe::trataDesfecho(const QString& sPalavra, bool bPorChave)
{
    using namespace DesfechoNFe;
    IMensagens& msg = m_prep.Mensagens();
    if (sPalavra == kNaoLocalizado && !bPorChave) {
        TUnitOfWork uow(m_prep.Db());
        const bool bRemoveu = TLoteNFe(m_prep.Principal()).Remove(TRemocaoLoteNFe::NaoLocalizada, codDanfe());
        uow.Confirma();
        msg.Aviso(bRemoveu ? s("Tente enviar a NF-e novamente.")
                           : s("A situação dessa NF-e mudou enquanto era consultada. Consulte novamente."),
                  kAviso);
    } else if (sPalavra == kDuplicidade && !bPorChave) {
        if (!msg.Pergunta(s("O programa constatou que houve uma rejeição da NF-e por duplicidade.Nesse caso, o programa pode "
                            "verificar a situação dessa NF-e junto à fazenda.\rDeseja consultar a situação dessa NF-e agora?"),
                          kPergunta))
            return;
        trataDesfecho(m_modulo.ConsultaNFE(chaveDoDocumento(), codDanfe()), true);
    } else if (sPalavra == kCancelada && bPorChave) {
        msg.Aviso(s("Essa NF-e foi cancelada."), kAviso);
        defineStatus(TTransicaoLoteNFe::Cancelamento);
    } else if (sPalavra == kFail) {
        msg.Aviso(s("Consulte o lote novamente."), kAviso);
    } else if (sPalavra == kCorrigir) {
        msg.Aviso(s("Corrigir a NF-e e enviar novamente."), kAviso);
        defineStatus(TTransicaoLoteNFe::Devolucao);
    } else if (sPalavra == kDenegado) {
        msg.Aviso(s("Denegado."), kAviso);
        defineStatus(TTransicaoLoteNFe::Denegacao);
    } else if (sPalavra == kAutorizado) {
        // The consult recorded the authorisation: what follows cannot make it a failure.
        try {
            defineStatus(TTransicaoLoteNFe::Autorizacao);
        } catch (const std::exception& e) {
            if (!TFrmNovoModuloNFE::ConexaoPerdidaNFE(e))
                throw;
            msg.Aviso(PassosTransmissaoNFe::AutorizadaSemConexao(false), kAviso);
            return;
        }
        fimAutorizado(true);
    }
}

void TTransmissaoNFe::consultaEnviada()
{
    using namespace DesfechoNFe;
    IMensagens& msg = m_prep.Mensagens();
    // Sent, its verdict not recorded here (the database lost while the authority's answer was
    // stored, or the press before ended before the status): the authority is asked by the key
    // at once, as the control list's consult does, the protocol's digest checked against the
    // document stored. Nothing is sent and nothing of the document changes.
    const QString sChave =
        Sql::Primeiro(m_prep.Db(), s("SELECT CM_CHA_VE_NFE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {codDanfe()})
            .toString()
            .trimmed();
    preparaModulo();
    const QString sPalavra = sChave.isEmpty() ? kNaoLocalizado : m_modulo.ConsultaNFE(sChave, codDanfe());
    recarrega();
    if (sPalavra == kAutorizado || sPalavra == kCancelada || sPalavra == kDenegado)
        trataDesfecho(sPalavra, true);
    else if (sPalavra == kRepetido)
        msg.Aviso(s("A consulta retornou um numero de chave da NF-e repetido. Favor consultar novamente, caso o problema "
                    "persista entre em contato com a ZAVOR."),
                  kAviso);
    else if (sPalavra != kDivergente) // authorised over other data: the module told what stands
        msg.Informacao(kJaEnviadaTransmissaoNFe, kInformacao);
}

void TTransmissaoNFe::Transmitir(bool bSalvarPendente)
{
    IMensagens& msg = m_prep.Mensagens();
    if (codDanfe() <= 0)
        return;
    try {
        // 1. Only what is saved is sent.
        if (bSalvarPendente) {
            msg.Aviso(s("Salve as alterações da NF-e antes de enviar a NF-e."), kAviso);
            return;
        }
        m_prep.Abre(codDanfe());
        // A document sent whose answer never came is settled by its key before anything else:
        // nothing of it may change (its date, its totals), and it is never built anew.
        TLote lote = leLote();
        // With its receipt too: a batch whose result consult got no answer is asked by its key.
        if (lote.bExiste && lote.sStatus == Codigo(TStatusLoteNFe::Enviada)) {
            if (m_modulo.EnvioPendenteNFE(codDanfe()))
                envia(lote);
            else
                consultaEnviada();
            return;
        }
        // 2. The pre-validation, which the user may override.
        const bool bValida = PreValida ? PreValida() : TValidacaoNFe(m_prep).ValidaNFE(&m_modulo);
        if (!bValida
            && !msg.Pergunta(s("Existem problemas na pré-validação da NF-e. Deseja transmitir a NF-e, ignorando os problemas?"),
                             kPergunta))
            return;
        // 3. The number, once.
        if (!numera())
            return;
        // 4. An emission date in the past.
        const QDate dEmissao = m_prep.Documento().Cabecalho().Valor(s("CM_DAT_EMI")).toDate();
        const QDate dHoje = RelogioFiscal::Hoje(m_prep.Principal());
        if (dEmissao.isValid() && dHoje > dEmissao) {
            if (!msg.Pergunta(s("A data de emissão da nota é anterior à data atual. Deseja continuar?"), kPergunta))
                return;
            if (msg.Pergunta(s("Deseja atualizar a data de emissão para a data atual?"), kPergunta)) {
                TUnitOfWork uow(m_prep.Db());
                Sql::Consulta(m_prep.Db(), s("UPDATE TAB_CAB_DANFE SET CM_DAT_EMI = ? WHERE CM_COD_DANFE = ?"),
                              {dHoje, codDanfe()});
                uow.Confirma();
                m_prep.Abre(codDanfe());
                // The new day's rules: a tax the reform ended or zeroed since comes off the lines.
                if (const QStringList avisos = m_prep.AplicaTributosDoDia(); !avisos.isEmpty())
                    msg.Informacao(s("Com a data de emissão de %1:\n%2\nConfira os pagamentos e as parcelas da nota.")
                                       .arg(dHoje.toString(s("dd/MM/yyyy")), avisos.join(s("\n"))),
                                   kInformacao);
            }
        }
        // 5. The typed totals against the computed ones.
        const bool bTotais = ComparaTotais ? ComparaTotais() : m_prep.Totais().ComparaTotaisNFE(false, nullptr);
        if (!bTotais
            && !msg.Pergunta(s("Os valores informados nos TOTAIS da NF-e diferem dos valores calculados automaticamente pelo "
                               "sistema. Deseja continuar?"),
                             kPergunta))
            return;
        // 6. A document already sent: an authorised one is printed again, any other is the
        // control list's.
        lote = leLote();
        if (lote.bExiste) {
            if (StatusLoteNFeAutorizado(lote.sStatus)) {
                fimAutorizado(false);
                return;
            }
            if (lote.sStatus != Codigo(TStatusLoteNFe::Preparada)) {
                msg.Informacao(kJaEnviadaTransmissaoNFe, kInformacao);
                return;
            }
        }
        // 7. The user's last word.
        if (!msg.Pergunta(s("Confira todas as informações antes de enviar a NF-e.\rUtilize o botão: PRÉ-VALIDAÇÃO - para "
                            "verificar se existem problemas e descobrir se o destinatário não possui nenhuma pendência junto "
                            "ao SEFAZ, que impossibilite a emissão de NF-e.\rDeseja enviar a NF-e agora?"),
                          kPergunta))
            return;
        // 8. The batch row; 9 and 10. the contingency data.
        if (!criaLote())
            return;
        if (!contingenciaOk())
            return;
        // 11. The send.
        envia(leLote());
    } catch (const std::exception& e) {
        fechaNota();
        msg.Aviso(PassosTransmissaoNFe::TextoErro(e), kAviso);
    }
}

void TTransmissaoNFe::envia(const TLote& lote)
{
    preparaModulo();
    TResultadoEnvioNFe envio;
    try {
        TProgressoJanelaNFe janela(m_modulo);
        envio = m_modulo.EnviaNFE(TModoEnvioNFe::Envio, QString::number(lote.iIdLote), codDanfe(), janela);
    } catch (const std::exception& e) {
        m_prep.Mensagens().Aviso(PassosTransmissaoNFe::TextoErro(e), kAviso);
        envio = m_modulo.ResultadoEnvioNFE(false);
    }
    desfechoDoEnvio(envio, false);
}

// Steps 12 to 16 of a send: the module's answer read back into the document's status.
void TTransmissaoNFe::desfechoDoEnvio(const TResultadoEnvioNFe& envio, bool bConsultaEmDPEC)
{
    IMensagens& msg = m_prep.Mensagens();
    const bool bEnviou = envio.bOk;
    // The database lost on the way: the module told it, and the next press consults the key.
    if (envio.bConexaoPerdida)
        return;
    // 13, 14. Authorised at once: the module recorded it whole with the batch row's status.
    if (bEnviou && envio.bAutorizada) {
        try {
            recarrega();
            const int iTipEmi = m_prep.Documento().Cabecalho().Inteiro(s("CM_TIP_EMI"));
            defineStatus(iTipEmi == 4 ? TTransicaoLoteNFe::ContingenciaDpec : TTransicaoLoteNFe::Autorizacao);
        } catch (const std::exception& e) {
            if (!TFrmNovoModuloNFE::ConexaoPerdidaNFE(e))
                throw;
            msg.Aviso(PassosTransmissaoNFe::AutorizadaSemConexao(false), kAviso);
            return;
        }
        fimAutorizado(true);
        return;
    }
    // 12. Refused or failed: what the module told stands, with what to do. A batch the
    // authority took (its receipt kept, the document "EV") is not the user's to correct: it
    // is consulted below as any batch still in processing.
    const TLote lote = leLote();
    const bool bEmProcessamento = !bEnviou && !envio.bReciboRepetido && !envio.bEnviadaSemResposta
                                  && lote.sStatus == Codigo(TStatusLoteNFe::Enviada) && !lote.sRecibo.isEmpty();
    // Sent, its answer lost (or its key still not answered): nothing to correct; the module said
    // so, and the next press or the control list's consult settles it by its key. Never left
    // (the authority unreachable): the module said that too, and there is nothing to correct.
    if (!bEnviou && !envio.bReciboRepetido
        && (envio.bEnviadaSemResposta || envio.bNaoSaiu
            || (lote.sStatus == Codigo(TStatusLoteNFe::Enviada) && lote.sRecibo.isEmpty()))) {
        recarrega();
        return;
    }
    if (!bEnviou && !bEmProcessamento) {
        if (envio.bReciboRepetido) {
            msg.Aviso(s("A receita retornou um número de recibo referente a outra NF-e. Tente novamente. Caso o erro "
                        "persista entre em contato com a ZAVOR."),
                      kAviso);
        } else if (!lote.bExiste || lote.sStatus == Codigo(TStatusLoteNFe::Preparada)) {
            // Only a document the authority refused (or that never went) is the user's to correct.
            msg.Aviso(s("Faça as correções necessárias e tente enviar novamente."), kAviso);
        }
        recarrega();
        return;
    }
    // Sent, not authorised at once.
    recarrega();
    const int iTipEmi = m_prep.Documento().Cabecalho().Inteiro(s("CM_TIP_EMI"));
    if (iTipEmi == 4 && !bConsultaEmDPEC)
        return;
    // 15. The batch consulted while the authority is still processing it: a bounded number of
    // rounds, each after a wait the user may cancel. Then the document stays sent ("EV") for
    // the control list to consult.
    // A verdict found by the document's key (an earlier send whose answer never came) has no
    // batch receipt to consult: the key is consulted instead.
    if (lote.sRecibo.isEmpty()) {
        trataDesfecho(m_modulo.ConsultaNFE(chaveDoDocumento(), codDanfe()), true);
        return;
    }
    QString sPalavra = m_modulo.ConsultaLote(lote.sRecibo, codDanfe());
    int iRodadas = 0;
    while (sPalavra == DesfechoNFe::kWait) {
        const bool bEsperou = iRodadas < iMaxConsultasLote && nota(s("Aguardando proc. do lote"), iEsperaLote, true);
        fechaNota();
        if (!bEsperou) {
            PassosTransmissaoNFe::Passa(m_prep, TTransicaoLoteNFe::Envio);
            msg.Informacao(kJaEnviadaTransmissaoNFe, kInformacao);
            return;
        }
        ++iRodadas;
        sPalavra = m_modulo.ConsultaLote(lote.sRecibo, codDanfe());
    }
    // 16.
    trataDesfecho(sPalavra, false);
}

void TTransmissaoNFe::EnviaPorEmail(bool bSalvarPendente, bool bDestinatarioEditando)
{
    IMensagens& msg = m_prep.Mensagens();
    if (codDanfe() <= 0)
        return;
    if (bDestinatarioEditando) {
        msg.Aviso(s("Salve ou cancele as alterações nos dados do destinatário antes de enviar a NF-e por e-mail."), kAviso);
        return;
    }
    if (bSalvarPendente) {
        msg.Aviso(s("Salve as alterações da NF-e antes de enviá-la por e-mail."), kAviso);
        return;
    }
    try {
        const TRegistroNFe& cab = m_prep.Documento().Cabecalho();
        if (cab.Nulo(s("CM_NUM_NF")) || cab.Numero(s("CM_NUM_NF")) <= 0) {
            if (cab.Texto(s("CM_MOD_ELO")).trimmed().isEmpty()) {
                msg.Aviso(s("O modelo da NF-e deve ser preenchido."), kAviso);
                return;
            }
            if (cab.Texto(s("CM_SER_IE")).trimmed().isEmpty()) {
                msg.Aviso(s("A série da NF-e deve ser preenchida."), kAviso);
                return;
            }
        }
        const TLote lote = leLote();
        const QString kSoAutorizada = s("Só é possível enviar uma NF-e com uso AUTORIZADO.");
        if (!lote.bExiste) {
            msg.Aviso(kSoAutorizada, kAviso);
            return;
        }
        if (!msg.Pergunta(s("Deseja enviar essa NF-e por E-MAIL?"), kPergunta))
            return;
        if (!StatusLoteNFeAutorizado(lote.sStatus)) {
            msg.Aviso(kSoAutorizada, kAviso);
            return;
        }
        nota(s("Enviando NF-e por e-mail..."), 1000);
        fechaNota();
        // The party the document goes to: the insurer's address over the customer's over the
        // supplier's.
        const QSqlDatabase db = m_prep.Db();
        QString sPara;
        const auto email = [&db](const QString& sSql, int iCod) {
            return Sql::Primeiro(db, sSql, {iCod}).toString().trimmed();
        };
        const int iCodFor = cab.Inteiro(s("CM_COD_FOR")), iCodCli = cab.Inteiro(s("CM_COD_CLI")),
                  iCodSeg = cab.Inteiro(s("CM_COD_SEG"));
        if (iCodFor > 0)
            sPara = email(s("SELECT CM_MAIL_SPED FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), iCodFor);
        if (iCodCli > 0)
            sPara = email(s("SELECT CM_MAIL_SPED FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), iCodCli);
        if (iCodSeg > 0)
            sPara = email(s("SELECT CM_MAIL_SPED FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"), iCodSeg);
        // Told only when the mail went out: the module answers true only then.
        if (m_modulo.EnviarNFEporEmail(codDanfe(), sPara))
            msg.Aviso(s("Enviado com sucesso."), kAviso);
    } catch (const std::exception& e) {
        fechaNota();
        msg.Aviso(PassosTransmissaoNFe::TextoErro(e), kAviso);
    }
}

void TTransmissaoNFe::ConverteProducao()
{
    IMensagens& msg = m_prep.Mensagens();
    const int iCod = codDanfe();
    if (iCod <= 0)
        return;
    if (!msg.Pergunta(s("Atenção! Os dados dessa NF-e de homologação serão excluídos. Verifique com seu contador as "
                        "implicações.\rDeseja continuar?"),
                      kPergunta))
        return;
    try {
        // The batch row and the test document's sending data go together: a document half
        // converted would keep a test number with no batch.
        TUnitOfWork uow(m_prep.Db());
        TLoteNFe(m_prep.Principal()).Remove(TRemocaoLoteNFe::ConversaoProducao, iCod);
        // Only a homologation document: a production one keeps its protocol and number.
        if (ExecutaComando(m_prep.Db(),
                           s("UPDATE TAB_CAB_DANFE SET CM_TIP_AMB = 1, CM_PRT_COL = NULL, CM_DAT_PRT = NULL, CM_DAT_DPEC = NULL, "
                             "CM_DAT_CANC = NULL, CM_PRT_CANC = NULL, CM_DAT_PRT_CANC = NULL, CM_NUM_NF = NULL, CM_HOR_PRT = NULL, "
                             "CM_HOR_PRT_CANC = NULL, CM_JUST_CANC = NULL, CM_XML_ENTRG = NULL, CM_XML_SCAN = NULL, "
                             "CM_XML_DPEC = NULL WHERE CM_COD_DANFE = ? AND CM_TIP_AMB = 2"),
                           {iCod})
            == 0) {
            msg.Aviso(s("Essa NF-e não é de homologação: nada foi alterado."), kAviso);
            return;
        }
        uow.Confirma();
    } catch (const TErroBanco& erro) {
        msg.Aviso(s("Não foi possível converter a NF-e. Tente novamente.\n") + erro.Mensagem(), kAviso);
        return;
    }
    if (!TUnitOfWork::ReleAposConfirmar([this] { recarrega(); }, msg,
                                        s("A NF-e foi convertida para produção e deve ser enviada novamente.")))
        return;
    m_prep.Principal().RegistraLOG(s("Alterou de homologacao para producao"), s("Cod danfe=") + QString::number(iCod));
    msg.Aviso(s("Atenção! Agora essa NF-e deve ser enviada novamente."), kAviso);
}
