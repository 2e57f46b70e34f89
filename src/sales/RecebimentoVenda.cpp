#include "sales/RecebimentoVenda.h"
#include "context/Escolha.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/TipoFatura.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "orders/PagamentosOs.h"
#include "sales/Venda.h"
#include "posting/BaixaPagamento.h"
#include "posting/Querys1.h"
#include "posting/RecebimentoDocumento.h"
#include "context/DMPrincipal.h"

#include <QDialog>
#include <QSqlQuery>

namespace {

const QString kEmAbertoRecebVnd = Codigo(TStatusDocumento::EmAberto);
const QString kCaixaAutoRecebVnd = s("Existe um problema seu CAIXA AUTOMÁTICO. Entre em contato com a Zavor.");
const QString kSinalValorRecebVnd = s("Só é possível receber sinal de uma VENDA com valor maior que zero.");
const QString kCarteiraBalcaoRecebVnd = s("Não é possível enviar para CARTEIRA uma VENDA do cliente: BALCÃO. Defina um cliente "
                                          "para a VENDA antes de utilizar essa função.");
const QString kOutraEstacaoRecebVnd =
    s("Essa VENDA foi alterada em outro computador e não está mais EM ABERTO. Ela não foi enviada ao CAIXA.");

} // namespace

// ---- the guards every sale action shares ------------------------------------------------------

QString TGuardasVenda::StatusGravado(TDMPrincipal& principal, int iCodVnd)
{
    return Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd})
        .toString()
        .trimmed();
}

bool TGuardasVenda::Corrigindo(TDMPrincipal& principal, int iCodVnd)
{
    if (StatusGravado(principal, iCodVnd) != kCorrigindo)
        return false;
    principal.Mensagens().Aviso(s("A função CORRIGIR permite alterar informações da VENDA que não modifiquem: CLIENTE DEFINIDO, "
                                  "VALORES, PRODUTOS e ENTREGA.\rPara fazer esse tipo de alteração, conclua a correção e "
                                  "utilize a função REABRIR."),
                                kAviso);
    return true;
}

// ---- receiving --------------------------------------------------------------------------------

TRecebimentoVenda::TRecebimentoVenda(TDMPrincipal& principal, TVendaNaJanela janela) : m_p(principal), m_j(std::move(janela))
{
    if (!m_j.AbreJanela)
        m_j.AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
            return Janelas::AbreModalEsmaecido(sClasse, m_p, m_j.pai, props);
        };
}

int TRecebimentoVenda::abre(const QString& sClasse, const Janelas::Propriedades& props) { return m_j.AbreJanela(sClasse, props); }

TRecebimentoVenda::TDadosVenda TRecebimentoVenda::dados() const
{
    TDadosVenda d;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_STA_TUS, CM_NUM_ORC, CM_COD_CLI, CM_COD_FUN, CM_VAL_TOT FROM TAB_VND_BAL "
                                               "WHERE CM_COD_VND = ?"),
                                {codigo()});
    if (!q.next())
        return d;
    d.bAchou = true;
    d.sStatus = q.value(0).toString().trimmed();
    d.iNumero = q.value(1).toInt();
    d.iCodCli = q.value(2).toInt();
    d.iCodFun = q.value(3).toInt();
    d.iTotal = TCentavos::DeColuna(q.value(4));
    return d;
}

bool TRecebimentoVenda::podeAlterar()
{
    if (codigo() <= 0) {
        m_p.Mensagens().Aviso(s("VENDA não encontrada."), kAviso);
        return false;
    }
    if (m_j.PodeAlterar)
        return m_j.PodeAlterar();
    if (TVenda(m_p).PodeAlterarVenda(codigo()))
        return true;
    m_j.Rele();
    return false;
}

bool TRecebimentoVenda::corrigindo() { return TGuardasVenda::Corrigindo(m_p, codigo()); }

bool TRecebimentoVenda::salvaAntes()
{
    if (!m_j.Pendente())
        return true;
    if (!m_p.Mensagens().Pergunta(s("Salve essa VENDA antes de utilizar essa função.\rDeseja salvar agora?"), kAviso))
        return false;
    m_j.Salva();
    // Goes on only with the sale numbered and nothing left typed.
    return !m_j.Pendente() && dados().iNumero > 0;
}

bool TRecebimentoVenda::modoParaReceber(QString& sModo, const QString& sClique)
{
    return RecebimentoDocumento::ModoParaReceber(
        m_p, sModo, [this](const QString& sClasse, const Janelas::Propriedades& props) { return abre(sClasse, props); }, sClique,
        kAviso);
}

bool TRecebimentoVenda::diaCaixaAutomaticoOk() { return RecebimentoDocumento::DiaCaixaAutomaticoOk(m_p, kCaixaAutoRecebVnd, kAviso); }

TRecebimentoVenda::TMenu TRecebimentoVenda::Receber()
{
    if (!podeAlterar() || !salvaAntes())
        return TMenu::Nenhum;
    if (!m_p.TemAutorizacao(kTelaReceber))
        return TMenu::Nenhum;
    QString modo;
    if (!modoParaReceber(modo, s("Clique novamente em: RECEBER.")))
        return TMenu::Nenhum;
    if (modo != QLatin1String("QUESTIONAR")) {
        if (!m_p.bSemCaixa && !diaCaixaAutomaticoOk())
            return TMenu::Nenhum;
        return TMenu::Automatico;
    }
    const QString botao = RecebimentoDocumento::BotaoCaixa(m_p, QStringLiteral("CM_BTN_VND"));
    if (botao == QLatin1String("QUESTIONAR"))
        return TMenu::Manual;
    if (botao == QLatin1String("CAIXA"))
        EnviarAoCaixa();
    else if (botao == QLatin1String("ABRE"))
        EnviarEAbrirCaixa();
    else if (botao == QLatin1String("FATURAR"))
        Faturar();
    return TMenu::Nenhum;
}

// The send check (TFrmNovoVenda.Verificacoes), on the stored row.
bool TRecebimentoVenda::verificacoes()
{
    TVenda v(m_p);
    if (!v.Abre(codigo())) {
        m_p.Mensagens().Aviso(s("VENDA não encontrada."), kAviso);
        return false;
    }
    if (v.Verificacoes())
        return true;
    if (v.sCampoFoco == QLatin1String("EdtCodVendedor"))
        m_j.FocaVendedor();
    return false;
}

int TRecebimentoVenda::mudaStatus(const QString& sql, const QVariantList& valores)
{
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        const int linhas = Sql::Consulta(m_p.DBAUTO(), sql, valores).numRowsAffected();
        if (linhas == 1)
            uow.Confirma();
        return linhas;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return -1;
    }
}

bool TRecebimentoVenda::marcaCaixa()
{
    // Taken only from "EM ABERTO": of two stations sending one sale, the second is told. The
    // status is read back, since the sale's trigger keeps the old one of a sale that is an item
    // of an ordinary invoice.
    int linhas = -1;
    bool marcada = false;
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        linhas = Sql::Consulta(m_p.DBAUTO(),
                               QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ? AND CM_STA_TUS = ?"),
                               {Codigo(TStatusDocumento::Caixa), codigo(), kEmAbertoRecebVnd})
                     .numRowsAffected();
        marcada = linhas == 1 && TGuardasVenda::StatusGravado(m_p, codigo()) == Codigo(TStatusDocumento::Caixa);
        if (marcada)
            uow.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        releJanela();
        return false;
    }
    if (!marcada)
        m_p.Mensagens().Aviso(kOutraEstacaoRecebVnd, kAviso);
    releJanela();
    return marcada;
}

// The sale is sent (or the refusal told) whatever the reread meets: a connection the server's
// restart takes right after the commit leaves the window's row as it was, never the send undone
// in the user's eyes.
void TRecebimentoVenda::releJanela()
{
    try {
        m_j.Rele();
    } catch (const TErroBanco&) {
    }
}

bool TRecebimentoVenda::EnviarAoCaixa()
{
    if (!podeAlterar() || !verificacoes() || !marcaCaixa())
        return false;
    m_p.Mensagens().Informacao(s("A VENDA foi enviada ao CAIXA."), kInformacao);
    return true;
}

bool TRecebimentoVenda::EnviarEAbrirCaixa()
{
    if (!podeAlterar() || !verificacoes() || !marcaCaixa())
        return false;
    abre(QStringLiteral("TFrmCaixa"), {});
    m_j.Rele();
    return true;
}

bool TRecebimentoVenda::Faturar()
{
    if (!podeAlterar() || !verificacoes() || !marcaCaixa())
        return false;
    abre(QStringLiteral("TFrmCaixa"), {{"iCodvnd", codigo()}, {"bFaturar", true}});
    m_j.Rele();
    return true;
}

bool TRecebimentoVenda::clienteBalcao(const TDadosVenda& d)
{
    if (d.iCodCli > 1)
        return false;
    m_p.Mensagens().Informacao(kCarteiraBalcaoRecebVnd, kInformacao);
    return true;
}

bool TRecebimentoVenda::EnviarParaCarteiraCaixa()
{
    if (!podeAlterar() || !verificacoes())
        return false;
    const TDadosVenda d = dados();
    if (clienteBalcao(d) || !marcaCaixa())
        return false;
    abre(QStringLiteral("TFrmCaixa"), {{"iCodvnd", codigo()}, {"iCodCliCart", d.iCodCli}, {"bParaCarteira", true}});
    m_j.Rele();
    return true;
}

bool TRecebimentoVenda::guardasSinal()
{
    if (!podeAlterar())
        return false;
    const TDadosVenda d = dados();
    if (d.sStatus != kEmAbertoRecebVnd) {
        m_p.Mensagens().Aviso(s("Só é possível receber sinal de uma VENDA EM ABERTO."), kAviso);
        return false;
    }
    if (d.iTotal <= TCentavos()) {
        m_p.Mensagens().Aviso(kSinalValorRecebVnd, kAviso);
        return false;
    }
    return true;
}

bool TRecebimentoVenda::SinalManual()
{
    if (!guardasSinal())
        return false;
    abre(QStringLiteral("TFrmCaixa"), {{"iCodvnd", codigo()}, {"bSinal", true}});
    m_j.Rele();
    return true;
}

bool TRecebimentoVenda::ReceberAgora()
{
    if (!podeAlterar() || !verificacoes())
        return false;
    QString tipo;
    const int fatura = FaturaDaVenda(m_p, codigo(), &tipo);
    Janelas::Propriedades props{{"bCaixaAuto", true}, {"iCodCxa", m_p.iCodCxaAuto}, {"iCodDiaCxa", m_p.iCodMovCxaAuto}};
    // A sale already in an ordinary invoice goes on with it; one with only a deposit gets its own.
    if (fatura > 0 && (tipo.isEmpty() || tipo == Codigo(TTipoFatura::Normal)))
        props << qMakePair("icodFatura", QVariant(fatura)) << qMakePair("bVisualizar", QVariant(true));
    else
        props << qMakePair("iCodPK", QVariant(codigo())) << qMakePair("sTipo", QVariant(QStringLiteral("VENDA")))
              << qMakePair("bCriaFatura", QVariant(true));
    abre(QStringLiteral("TFrmPgtFatura"), props);
    m_j.Rele();
    return true;
}

bool TRecebimentoVenda::EnviarParaCarteiraAuto()
{
    if (!podeAlterar() || !verificacoes())
        return false;
    const TDadosVenda d = dados();
    if (clienteBalcao(d))
        return false;
    abre(QStringLiteral("TFrmEnvioParaCarteira"), {{"bCaixaAuto", true},
                                                   {"iCodCxa", m_p.iCodCxaAuto},
                                                   {"iCodRepre", -1},
                                                   {"iCodCli", d.iCodCli},
                                                   {"sTipo", QStringLiteral("VENDA")},
                                                   {"iCodPK", codigo()}});
    m_j.Rele();
    return true;
}

bool TRecebimentoVenda::SinalAutomatico()
{
    if (!guardasSinal())
        return false;
    const int fatura = FaturaDaVenda(m_p, codigo());
    Janelas::Propriedades props{{"bCaixaAuto", true},
                                {"iCodCxa", m_p.iCodCxaAuto},
                                {"iCodDiaCxa", m_p.iCodMovCxaAuto},
                                {"iCodPK", codigo()},
                                {"sTipo", QStringLiteral("VENDA")}};
    if (fatura > 0)
        props << qMakePair("icodFatura", QVariant(fatura)) << qMakePair("bSinal", QVariant(true))
              << qMakePair("dTrocoAnt", QVariant(0.0));
    else
        props << qMakePair("bCriaFatura", QVariant(true)) << qMakePair("bCriaSinal", QVariant(true));
    abre(QStringLiteral("TFrmPgtFatura"), props);
    m_j.Rele();
    return true;
}

bool TRecebimentoVenda::ReceberSinal()
{
    if (!podeAlterar() || corrigindo() || !salvaAntes())
        return false;
    if (dados().iTotal <= TCentavos()) {
        m_p.Mensagens().Aviso(kSinalValorRecebVnd, kAviso);
        return false;
    }
    QString modo;
    if (!modoParaReceber(modo, s("Clique novamente para receber o sinal.")))
        return false;
    if (modo == QLatin1String("QUESTIONAR"))
        return SinalManual();
    if (!m_p.bSemCaixa && !diaCaixaAutomaticoOk())
        return false;
    return SinalAutomatico();
}

Janelas::Propriedades TRecebimentoVenda::EstornoSinal(int iCodFatura, int iCodVnd)
{
    return {{"bEstornaSinal", true}, {"iCodFaturaSinal", iCodFatura}, {"iCodPK", iCodVnd}, {"sTipo", QStringLiteral("VENDA")}};
}

bool TRecebimentoVenda::EstornarSinal()
{
    if (codigo() <= 0 || corrigindo())
        return false;
    QString tipo;
    int fatura = -1;
    try {
        fatura = FaturaDaVenda(m_p, codigo(), &tipo);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    if (fatura <= 0 || tipo != Codigo(TTipoFatura::Sinal)) {
        m_p.Mensagens().Aviso(s("Nenhum sinal lançado para essa venda."), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja estornar o SINAL?"), kPergunta))
        return false;
    // The refund window reverses the deposit itself (EstornaSinal) when it opens, in one unit of
    // work, and closes with nothing paid back when there was nothing to give.
    abre(QStringLiteral("TFrmPgtDevProdCli"), EstornoSinal(fatura, codigo()));
    m_j.Rele();
    return true;
}

bool TRecebimentoVenda::VisualizarFatura()
{
    if (codigo() <= 0)
        return false;
    int fatura = -1;
    TDadosVenda d;
    try {
        d = dados();
        fatura = FaturaDaVenda(m_p, codigo());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    // A sale's invoice settled makes it "QUITADA": that status too is the invoice's alone.
    if (!RecebimentoDocumento::VisualizaFatura(
            m_p, fatura, d.sStatus, {Codigo(TStatusDocumento::Faturada), Codigo(TStatusDocumento::Quitada)},
            [this, &d] { reabreSemFatura(d); },
            [this](const QString& sClasse, const Janelas::Propriedades& props) { return abre(sClasse, props); },
            kCaixaAutoRecebVnd, kAviso))
        return false;
    m_j.Rele();
    return true;
}

void TRecebimentoVenda::reabreSemFatura(const TDadosVenda& d)
{
    m_p.Mensagens().Aviso(s("Essa VENDA retornará para a situação: EM ABERTO."), kAviso);
    m_p.RegistraLOG(QStringLiteral("VENDA REABERTA SEM FATURA"), QString::number(d.iNumero));
    // Taken back only while it still has the status shown and is still in no invoice: another
    // station may have reopened or invoiced it meanwhile.
    mudaStatus(QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ? AND CM_STA_TUS = ? "
                              "AND NOT EXISTS (SELECT 1 FROM TAB_ITENS_FATURA I WHERE I.CM_COD_VND = TAB_VND_BAL.CM_COD_VND)"),
               {kEmAbertoRecebVnd, codigo(), d.sStatus});
    m_j.Rele();
}

void TRecebimentoVenda::AbrePrevisto(int iFatura)
{
    RecebimentoDocumento::AbrePrevisto(
        m_p, iFatura, [this](const QString& sClasse, const Janelas::Propriedades& props) { return abre(sClasse, props); },
        kCaixaAutoRecebVnd, kAviso);
}

int TRecebimentoVenda::FaturaDaVenda(TDMPrincipal& principal, int iCodVnd, QString* sTipo)
{
    if (iCodVnd <= 0)
        return -1;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 I.CM_COD_FATURA, F.CM_TIPO_FATURA FROM TAB_ITENS_FATURA I "
                                               "LEFT JOIN TAB_FATURA F ON F.CM_COD_FATURA = I.CM_COD_FATURA "
                                               "WHERE I.CM_COD_VND = ? ORDER BY I.CM_COD_ITEM_FATURA"),
                                {iCodVnd});
    if (!q.next())
        return -1;
    if (sTipo)
        *sTipo = q.value(1).toString().trimmed().toUpper();
    return q.value(0).toInt();
}

// ---- the payments tab -------------------------------------------------------------------------

void TRecebimentoVenda::AbrePagamentos()
{
    Pagamentos.clear();
    iCodFatura = -1;
    const int fatura = FaturaDaVenda(m_p, codigo());
    if (fatura <= 0)
        return;
    iCodFatura = fatura;
    TPgtFatura f(m_p);
    f.icodFatura = fatura;
    f.AbrePagamentos();
    Pagamentos = f.Pagamentos;
}

QString TRecebimentoVenda::TipoPgt(const TPagamentoFatura& p) { return TPagamentosOs::TipoPgt(p.sTipo); }
QString TRecebimentoVenda::Detalhes(const TPagamentoFatura& p) { return TPagamentosOs::Detalhes(p); }
QString TRecebimentoVenda::Data(const TPagamentoFatura& p) { return TPagamentosOs::Data(p); }

bool TRecebimentoVenda::AlteraBaixa(int iLinha, bool bBaixa)
{
    if (iLinha < 0 || iLinha >= Pagamentos.size())
        return false;
    const bool mudou = BaixaPagamento::Altera(m_p, Pagamentos.at(iLinha).iCodPgt, bBaixa,
                                              [this](const QString& sClasse, const Janelas::Propriedades& props) {
                                                  return abre(sClasse, props);
                                              });
    m_j.Rele();
    AbrePagamentos();
    return mudou;
}

bool TRecebimentoVenda::AlteraObservacao(int iLinha)
{
    if (iLinha < 0 || iLinha >= Pagamentos.size()) {
        m_p.Mensagens().Aviso(s("Nenhum recebimento selecionado para ser alterado."), kAviso);
        return false;
    }
    const TPagamentoFatura p = Pagamentos.at(iLinha);
    const auto r = RecebimentoDocumento::AlteraObservacao(
        m_p, p.iCodPgt, p.sObs, iCodFatura, [this](const QString& sClasse, const Janelas::Propriedades& props) {
            return Janelas::AbreEscolhaEsmaecido(sClasse, m_p, m_j.pai, props).escolha;
        });
    if (r == RecebimentoDocumento::TObservacao::Cancelada)
        return false;
    if (r == RecebimentoDocumento::TObservacao::Falhou) {
        AbrePagamentos();
        return false;
    }
    m_j.Rele();
    AbrePagamentos();
    return true;
}
