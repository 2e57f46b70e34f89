// Loose receipts: reading, saving and the changes of status.
#include "receivables/ReciboAvulso.h"

#include "core/StatusDocumento.h"
#include "customers/VeiculosCli.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "posting/BaixaPagamento.h"
#include "posting/RecebimentoDocumento.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDialog>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString kEmAbertoReciboAvulso = Codigo(TStatusDocumento::EmAberto);

QString textoReciboAvulso(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

int inteiroReciboAvulso(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toInt() : -1; }

QString outroReciboAvulso()
{
    return s("Esse RECIBO foi alterado em outra estação. Verifique e/ou tente novamente.");
}

} // namespace

TReciboAvulso::TReciboAvulso(TDMPrincipal& principal) : m_p(principal)
{
    AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        return Janelas::AbreEscolhaEsmaecido(sClasse, m_p, pai, props);
    };
}

QString TReciboAvulso::kStatusNaoAltera(const QString& sStatus)
{
    return s("Esse RECIBO está marcado como: ") + sStatus + s(", Portanto não poderá ser alterado.");
}

std::optional<TDadosReciboAvulso> TReciboAvulso::Le(int iCodRec) const
{
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT CM_COD_REC, CM_DAT_REC, CM_RAZ_SOC, CM_CNPJ, CM_IE, CM_TEL, CM_EMAIL, CM_END, CM_NUM_END, "
                       "CM_CMP_END, CM_PRO_VEN, CM_VAL_REC, CM_VAL_EXT, CM_OBS, CM_VEC, CM_PLC_VEC, CM_COR_VEC, "
                       "CM_ANO_VEC, CM_STA_TUS FROM TAB_REC_IBO WHERE CM_COD_REC = ?"),
        {iCodRec});
    if (!q.next())
        return std::nullopt;
    TDadosReciboAvulso r;
    r.iCodRec = q.value(0).toInt();
    r.data = q.value(1).toDate();
    r.sRazao = textoReciboAvulso(q.value(2));
    r.sCnpj = textoReciboAvulso(q.value(3));
    r.sIe = textoReciboAvulso(q.value(4));
    r.sTel = textoReciboAvulso(q.value(5));
    r.sEmail = textoReciboAvulso(q.value(6));
    r.sEnd = textoReciboAvulso(q.value(7));
    r.sNumEnd = textoReciboAvulso(q.value(8));
    r.sCmpEnd = textoReciboAvulso(q.value(9));
    r.sProveniente = textoReciboAvulso(q.value(10));
    r.iValor = TCentavos::DeColuna(q.value(11));
    r.sExtenso = textoReciboAvulso(q.value(12));
    r.sObs = textoReciboAvulso(q.value(13));
    r.sVeiculo = textoReciboAvulso(q.value(14));
    r.sPlaca = textoReciboAvulso(q.value(15));
    r.sCor = textoReciboAvulso(q.value(16));
    r.sAno = textoReciboAvulso(q.value(17));
    r.sStatus = textoReciboAvulso(q.value(18)).trimmed();
    return r;
}

int TReciboAvulso::Primeiro() const
{
    return inteiroReciboAvulso(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT MIN(CM_COD_REC) FROM TAB_REC_IBO")));
}

int TReciboAvulso::Ultimo() const
{
    return inteiroReciboAvulso(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT MAX(CM_COD_REC) FROM TAB_REC_IBO")));
}

int TReciboAvulso::Anterior(int iCodRec) const
{
    return inteiroReciboAvulso(Sql::Primeiro(
        m_p.DBAUTO(), QStringLiteral("SELECT MAX(CM_COD_REC) FROM TAB_REC_IBO WHERE CM_COD_REC < ?"), {iCodRec}));
}

int TReciboAvulso::Proximo(int iCodRec) const
{
    return inteiroReciboAvulso(Sql::Primeiro(
        m_p.DBAUTO(), QStringLiteral("SELECT MIN(CM_COD_REC) FROM TAB_REC_IBO WHERE CM_COD_REC > ?"), {iCodRec}));
}

QString TReciboAvulso::Status(int iCodRec) const
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_REC_IBO WHERE CM_COD_REC = ?"), {iCodRec})
        .toString()
        .trimmed();
}

TDadosReciboAvulso TReciboAvulso::Novo()
{
    TDadosReciboAvulso r;
    r.data = m_p.DataServidor();
    return r;
}

bool TReciboAvulso::PodeEditar(const TDadosReciboAvulso& r)
{
    if (r.Novo())
        return true;
    const QString sStatus = Status(r.iCodRec);
    if (sStatus == kEmAbertoReciboAvulso)
        return true;
    if (sStatus.isEmpty()) {
        m_p.Mensagens().Aviso(outroReciboAvulso(), kAviso);
        return false;
    }
    m_p.Mensagens().Aviso(kStatusNaoAltera(sStatus), kAviso);
    return false;
}

bool TReciboAvulso::Salva(TDadosReciboAvulso& r)
{
    IMensagens& msg = m_p.Mensagens();
    if (r.sRazao.trimmed().isEmpty()) {
        msg.Aviso(s("O campo: RAZÃO SOCIAL/NOME - deve ser preenchido."), kAviso);
        return false;
    }
    if (!r.iValor.Positivo()) {
        msg.Aviso(s("O valor do recibo deve ser maior que zero."), kAviso);
        return false;
    }
    // Above 999.999,99 the words cannot be written: the conversion says so and the text is empty.
    r.sExtenso = Texto::extenso(r.iValor.Reais(), msg);
    const QVariantMap valores{
        {QStringLiteral("CM_DAT_REC"), r.data.isValid() ? QVariant(r.data) : QVariant(m_p.DataServidor())},
        {QStringLiteral("CM_RAZ_SOC"), r.sRazao.left(200)},
        {QStringLiteral("CM_CNPJ"), r.sCnpj.left(20)},
        {QStringLiteral("CM_IE"), r.sIe.left(20)},
        {QStringLiteral("CM_TEL"), r.sTel.left(15)},
        {QStringLiteral("CM_EMAIL"), r.sEmail.toLower().left(255)},
        {QStringLiteral("CM_END"), r.sEnd.left(200)},
        {QStringLiteral("CM_NUM_END"), r.sNumEnd.left(200)},
        {QStringLiteral("CM_CMP_END"), r.sCmpEnd.left(50)},
        {QStringLiteral("CM_PRO_VEN"), r.sProveniente.left(100)},
        {QStringLiteral("CM_VAL_REC"), r.iValor.ParaColuna()},
        {QStringLiteral("CM_VAL_EXT"), r.sExtenso.left(255)},
        {QStringLiteral("CM_OBS"), r.sObs.left(254)},
        {QStringLiteral("CM_VEC"), r.sVeiculo.left(50)},
        {QStringLiteral("CM_PLC_VEC"), r.sPlaca.left(10)},
        {QStringLiteral("CM_COR_VEC"), r.sCor.left(50)},
        {QStringLiteral("CM_ANO_VEC"), r.sAno.left(10)},
    };
    TUnitOfWork u(m_p.DBAUTO());
    if (r.Novo()) {
        QVariantMap novo = valores;
        novo.insert(QStringLiteral("CM_STA_TUS"), kEmAbertoReciboAvulso);
        const int iCod = m_p.InsereLinhaIncrementa(QStringLiteral("TAB_REC_IBO"), QStringLiteral("CM_COD_REC"), novo);
        if (iCod < 1) {
            msg.Aviso(s("Não foi possível salvar o recibo. Tente novamente."), kAviso);
            return false;
        }
        // Forgotten again when the unit does not commit: the row was never kept.
        TUnitOfWork::ChaveNova(m_p.DBAUTO(), r.iCodRec, iCod);
        r.sStatus = kEmAbertoReciboAvulso;
    } else {
        QString sql = QStringLiteral("UPDATE TAB_REC_IBO SET ");
        QVariantList binds;
        bool bPrimeiro = true;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            sql += (bPrimeiro ? QString() : QStringLiteral(", ")) + it.key() + QStringLiteral(" = ?");
            binds << it.value();
            bPrimeiro = false;
        }
        sql += QStringLiteral(" WHERE CM_COD_REC = ? AND CM_STA_TUS = ?");
        binds << r.iCodRec << kEmAbertoReciboAvulso;
        // Sent, cancelled or received at another station since it was loaded: not written.
        if (Sql::Consulta(m_p.DBAUTO(), sql, binds).numRowsAffected() != 1) {
            const QString sStatus = Status(r.iCodRec);
            msg.Aviso(sStatus.isEmpty() ? outroReciboAvulso() : kStatusNaoAltera(sStatus), kAviso);
            return false;
        }
    }
    u.Confirma();
    if (const auto lido = Le(r.iCodRec))
        r = *lido;
    return true;
}

bool TReciboAvulso::mudaStatus(int iCodRec, const QString& sDe, const QString& sPara)
{
    TUnitOfWork u(m_p.DBAUTO());
    const int linhas = Sql::Consulta(m_p.DBAUTO(),
                                     QStringLiteral("UPDATE TAB_REC_IBO SET CM_STA_TUS = ? WHERE CM_COD_REC = ? AND CM_STA_TUS = ?"),
                                     {sPara, iCodRec, sDe})
                           .numRowsAffected();
    if (linhas != 1) {
        m_p.Mensagens().Aviso(outroReciboAvulso(), kAviso);
        return false;
    }
    u.Confirma();
    return true;
}

Janelas::TResposta TReciboAvulso::abre(const QString& sClasse, const Janelas::Propriedades& props)
{
    return AbreJanela ? AbreJanela(sClasse, props) : Janelas::TResposta();
}

bool TReciboAvulso::Cancela(int iCodRec)
{
    IMensagens& msg = m_p.Mensagens();
    if (Status(iCodRec) != kEmAbertoReciboAvulso) {
        msg.Informacao(s("Você só pode cancelar um RECIBO EM ABERTO."), kInformacao);
        return false;
    }
    if (!msg.Pergunta(s("Deseja cancelar esse RECIBO?"), kPergunta))
        return false;
    return mudaStatus(iCodRec, kEmAbertoReciboAvulso, Codigo(TStatusDocumento::Cancelada));
}

bool TReciboAvulso::Receber(int iCodRec)
{
    IMensagens& msg = m_p.Mensagens();
    const auto r = Le(iCodRec);
    if (!r || !PodeEditar(*r))
        return false;
    if (!r->iValor.Positivo()) {
        msg.Informacao(s("Nenhum valor a ser recebido."), kInformacao);
        return false;
    }
    if (r->sStatus != kEmAbertoReciboAvulso) {
        msg.Informacao(s("Você só pode receber um RECIBO EM ABERTO."), kInformacao);
        return false;
    }
    const QString sModo =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_ENV_CAIXA FROM TAB_CON_FIG")).toString().trimmed();
    if (sModo == QLatin1String("SELECIONAR")) {
        abre(QStringLiteral("TFrmSelModoCaixa"), {});
        msg.Aviso(s("Clique novamente em: RECEBER."), kAviso);
        return false;
    }
    if (sModo == QLatin1String("QUESTIONAR")) {
        if (!msg.Pergunta(s("Deseja enviar esse RECIBO ao caixa?"), kPergunta))
            return false;
        return mudaStatus(iCodRec, kEmAbertoReciboAvulso, Codigo(TStatusDocumento::Caixa));
    }
    if (!msg.Pergunta(s("Receber agora?"), kPergunta))
        return false;
    if (!m_p.bSemCaixa && m_p.DiaMovimentoCaixaAutomatico() <= 0) {
        msg.Aviso(s("Existe um problema seu CAIXA AUTOMÁTICO. Entre em contato com a ZAVOR INFORMATICA."), kAviso);
        return false;
    }
    Janelas::Propriedades props{{"iCodCxa", m_p.iCodCxaAuto}, {"iCodDiaCxa", m_p.iCodMovCxaAuto}, {"bCaixaAuto", true}};
    // An invoice that holds the receipt already is shown, never a second one made.
    const int iFatura = FaturaDoRecibo(iCodRec);
    if (iFatura > 0)
        props << qMakePair("icodFatura", QVariant(iFatura)) << qMakePair("bVisualizar", QVariant(true));
    else
        props << qMakePair("iCodPK", QVariant(iCodRec)) << qMakePair("sTipo", QVariant(QStringLiteral("RECIBO")))
              << qMakePair("bCriaFatura", QVariant(true));
    abre(QStringLiteral("TFrmPgtFatura"), props);
    return true;
}

bool TReciboAvulso::Reabrir(int iCodRec)
{
    IMensagens& msg = m_p.Mensagens();
    const QString sStatus = Status(iCodRec);
    if (sStatus == Codigo(TStatusDocumento::Cancelada)) {
        if (!msg.Pergunta(s("Deseja reabrir esse RECIBO?"), kPergunta))
            return false;
        if (!mudaStatus(iCodRec, sStatus, kEmAbertoReciboAvulso))
            return false;
        msg.Informacao(s("O RECIBO foi REABERTO com sucesso."), kInformacao);
        return true;
    }
    if (sStatus != Codigo(TStatusDocumento::Faturada) && sStatus != Codigo(TStatusDocumento::Quitada)) {
        msg.Informacao(s("Você só pode REABRIR um RECIBO CANCELADO."), kInformacao);
        return false;
    }
    if (!m_p.TemAutorizacao(175))
        return false;
    const int iFatura = FaturaDoRecibo(iCodRec);
    if (iFatura < 1) {
        msg.Aviso(s("A FATURA não foi encontrada."), kAviso);
        return false;
    }
    // Reopening deletes the whole invoice and sends its documents back open: a sale on it already
    // declared by an NFC-e would be billed and declared again.
    if (RecebimentoDocumento::NFCeNaAutoridade(m_p, iFatura))
        return false;
    if (!msg.Pergunta(s("Essa função irá reabrir o RECIBO.\r- Os recebimentos lançados serão apagados (correção).\r"
                        "- O TROCO, caso exista, será apagado.\rDeseja continuar?"),
                      kPergunta))
        return false;
    const bool bTemTroco =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_TROCO_FATURA WHERE CM_COD_FATURA = ?"), {iFatura})
            .toInt()
        > 0;
    if (bTemTroco && abre(QStringLiteral("TFrmTrataTroco"), {{"iCodFatura", iFatura}}).iResultado != QDialog::Accepted) {
        msg.Aviso(s("Usuário optou por CANCELAR o processo."), kAviso);
        return false;
    }
    abre(QStringLiteral("TFrmPgtFatura"), {{"icodFatura", iFatura}, {"bVisualizar", true}, {"bApagarFatura", true}});
    // Only once the invoice is gone: a receipt still held by an invoice stays received.
    if (FaturaDoRecibo(iCodRec) > 0) {
        msg.Aviso(s("A FATURA do RECIBO não foi apagada. O RECIBO não foi reaberto."), kAviso);
        return false;
    }
    const QString sAgora = Status(iCodRec);
    if (sAgora == kEmAbertoReciboAvulso)
        return true; // deleting the invoice sent its documents back already
    return mudaStatus(iCodRec, sAgora, kEmAbertoReciboAvulso);
}

bool TReciboAvulso::CopiaCliente(TDadosReciboAvulso& r)
{
    IMensagens& msg = m_p.Mensagens();
    const QString sPrimeira = r.sRazao.trimmed().isEmpty() ? s("NOTA:") : s("Os dados atuais do recibo serão alterados.");
    if (!msg.Pergunta(sPrimeira + s("\r1. O RECIBO AVULSO não tem vínculo com nenhum cliente cadastrado no sistema.\r"
                                    "2. O recebimento não será vinculado a nenhum cliente nos controles de recebimentos do sistema.\r"
                                    "3. Não será possível emitir BOLETOS pelo sistema, para recibos avulsos.\r"
                                    "Deseja continuar?"),
                      kPergunta))
        return false;
    const std::optional<TClienteBusca> c = ClienteBusca::DaResposta(abre(QStringLiteral("TFrmLoccli"), {{"bGeral", true}}));
    if (!c)
        return false;
    if (!PodeEditar(r))
        return false;
    const int iCodCli = c->iCodCli;
    if (!CopiaDadosCliente(iCodCli, r))
        return false;
    if (msg.Pergunta(s("Deseja selecionar os dados de algum veículo do cliente?"), kPergunta)) {
        const std::optional<int> iCodCtr = abre(QStringLiteral("TFrmSelVecCli"), {{"iCodCli", iCodCli}}).Escolha<int>();
        if (iCodCtr && *iCodCtr > 0)
            CopiaDadosVeiculo(*iCodCtr, r);
    }
    return true;
}

bool TReciboAvulso::CopiaDadosCliente(int iCodCli, TDadosReciboAvulso& r) const
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COM_PLE, CM_NUM_END, CM_END_CLI, CM_CNPJ_CLI, CM_IE_CLI, CM_RAZ_SOC, "
                                               "CM_MAIL_CLI, CM_TEL1_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                {iCodCli});
    if (!q.next())
        return false;
    r.sCmpEnd = textoReciboAvulso(q.value(0));
    r.sNumEnd = textoReciboAvulso(q.value(1));
    r.sEnd = textoReciboAvulso(q.value(2));
    r.sCnpj = textoReciboAvulso(q.value(3));
    r.sIe = textoReciboAvulso(q.value(4));
    r.sRazao = textoReciboAvulso(q.value(5));
    r.sEmail = textoReciboAvulso(q.value(6)).toLower();
    r.sTel = textoReciboAvulso(q.value(7));
    return true;
}

bool TReciboAvulso::CopiaDadosVeiculo(int iCodCtr, TDadosReciboAvulso& r) const
{
    TVeiculoCli v;
    if (!TVeiculosCli(m_p).CarregaDaLista(iCodCtr, v))
        return false;
    r.sVeiculo = TextoVeiculo(v.sModelo, v.sVersao);
    r.sAno = v.sAnoModelo;
    r.sCor = v.sCor;
    r.sPlaca = v.sPlaca;
    return true;
}

QString TReciboAvulso::TextoVeiculo(const QString& sModelo, const QString& sVersao)
{
    const QString sVer = sVersao == QLatin1String("PADRAO") ? QString() : sVersao;
    QString t = sModelo + QLatin1Char(' ') + sVer;
    t.remove(QStringLiteral("NAO DEFINIDA"));
    return t.trimmed();
}

bool TReciboAvulso::AlteraBaixa(int iCodPgt, bool bBaixa)
{
    return BaixaPagamento::Altera(m_p, iCodPgt, bBaixa,
                                  [this](const QString& sClasse, const Janelas::Propriedades& props) { return abre(sClasse, props).iResultado; });
}

int TReciboAvulso::FaturaDoRecibo(int iCodRec) const
{
    return inteiroReciboAvulso(Sql::Primeiro(
        m_p.DBAUTO(),
        QStringLiteral("SELECT FIRST 1 CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_REC_AVU = ? ORDER BY CM_COD_ITEM_FATURA"),
        {iCodRec}));
}

QList<TPagamentoFatura> TReciboAvulso::Pagamentos(int iCodRec) const
{
    const int iFatura = FaturaDoRecibo(iCodRec);
    if (iFatura < 1)
        return {};
    TPgtFatura f(m_p);
    f.icodFatura = iFatura;
    f.AbrePagamentos();
    return f.Pagamentos;
}
