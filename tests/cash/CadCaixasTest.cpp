// The register list of the cash registers, the two register choosers and the cash mode chooser
// on a real embedded database: what each lists, the save's refusals (also two stations saving one
// new description), the grid menu's enabling and its deactivation rule, a restricted register in
// the chooser, and each cash mode with the flags it sets.
#include "cash/CadCaixas.h"
#include "cash/FrmCadCaixas.h"
#include "cash/FrmSelModoCaixa.h"
#include "cash/SelModoCaixa.h"
#include "cash/SelecionarCaixa.h"
#include "ui/Cadastro.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

QString u8CadCaixas(const char* t) { return QString::fromUtf8(t); }

const char* const kRepetidaCadCaixas =
    "Essa descrição de caixa já foi utilizada. O programa não permite dois caixas com a mesma descrição.";

// A fresh database whose automatic register (seeded by the schema) is joined by registers of
// the test's own.
struct TFixtureCadCaixas : ::testing::Test {
    TTesteBanco b;
    TDMPrincipal& dm() { return *b.dm; }

    void caixa(int cod, const char* des, const char* sta = "F", const char* ina = "A", int podeAbrir = -1, const char* res = "N")
    {
        b.Sql(u8CadCaixas("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_URS_PODE_ABRIR, CM_RES_TRI) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
              {cod, u8CadCaixas(des), u8CadCaixas(sta), u8CadCaixas(ina), podeAbrir, u8CadCaixas(res)});
    }
    void usuario(int cod, const char* nome, const char* login)
    {
        b.Sql(u8CadCaixas("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (?, ?, ?, 'x')"),
              {cod, u8CadCaixas(nome), u8CadCaixas(login)});
    }
    void diaAberto(int cod, int cxa, int usr)
    {
        b.Sql(u8CadCaixas("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_COD_USR_ABRE) "
                          "VALUES (?, ?, CURRENT_DATE, 'ABERTO', ?)"),
              {cod, cxa, usr});
    }
    static QStringList descricoes(TCadastro& c)
    {
        QStringList r;
        for (int i = 0; i < c.QuantidadeGravada(); ++i)
            r << c.ValorEm(i, QStringLiteral("CM_DES_CXA")).toString();
        return r;
    }
    static QStringList descricoes(const QList<TLinhaCaixa>& linhas)
    {
        QStringList r;
        for (const TLinhaCaixa& l : linhas)
            r << l.sCaixa;
        return r;
    }
    static bool vaiPara(TCadastro& c, int chave)
    {
        for (int i = 0; i < c.QuantidadeGravada(); ++i)
            if (c.ChaveEm(i) == chave)
                return c.Posiciona(i);
        return false;
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    int conta(const QString& sql, const QVariantList& v = {}) { return b.Valor(sql, v).toInt(); }
};

} // namespace

// The automatic register is in no list but the plain register list; the inactive ones leave the
// register list while "Ocultar caixas inativos" is ticked and the open-register chooser lists the
// open ones only.
TEST_F(TFixtureCadCaixas, CadaListaMostraOsSeusCaixas)
{
    caixa(10, "CAIXA 1");
    caixa(11, "CAIXA 2", "A");
    caixa(12, "CAIXA VELHO", "F", "I");
    diaAberto(1, 11, -1);
    TCadCaixas cad(dm());
    cad.OcultaInativos(true);
    EXPECT_EQ(descricoes(cad.Cadastro()), (QStringList{s("CAIXA 1"), s("CAIXA 2")}));
    cad.OcultaInativos(false);
    EXPECT_EQ(descricoes(cad.Cadastro()), (QStringList{s("CAIXA 1"), s("CAIXA 2"), s("CAIXA VELHO")}));

    TSelecionarCaixa sel(dm());
    sel.Le();
    EXPECT_EQ(descricoes(sel.Linhas()), QStringList{s("CAIXA 2")});

    TLocCaixa loc(dm());
    loc.Le();
    EXPECT_EQ(descricoes(loc.Linhas()), (QStringList{s("CAIXA 1"), s("CAIXA 2"), s("CAIXA AUTOMATICO"), s("CAIXA VELHO")}));
    EXPECT_FALSE(loc.Seleciona(4));
    EXPECT_FALSE(loc.Escolha());
    ASSERT_TRUE(loc.Seleciona(2));
    EXPECT_EQ(loc.Escolha(), b.Valor(s("SELECT CM_CXA_AUTO FROM TAB_CON_FIG")).toInt());
}

// A blank description, another register's (an inactive one out of sight too, or typed with
// blanks around) and a description another station stored after the check are refused with
// their notices, the row left pending; a new register is closed, active and open to anyone.
TEST_F(TFixtureCadCaixas, SalvarRecusaDescricaoVaziaOuRepetida)
{
    caixa(10, "CAIXA 1");
    caixa(12, "CAIXA VELHO", "F", "I");
    const struct {
        const char* caso;
        const char* descricao;
        const char* outraEstacao; // stored right before the post, empty for none
        const char* recusa;
    } casos[] = {
        {"blank", "   ", "", "A descrição do caixa deve ser preenchida."},
        {"another register's", "CAIXA 1", "", kRepetidaCadCaixas},
        {"an inactive register's", "CAIXA VELHO", "", kRepetidaCadCaixas},
        {"with blanks around", "  CAIXA 1 ", "", kRepetidaCadCaixas},
        {"stored meanwhile by another station", "CAIXA 3",
         "INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA) VALUES (50, 'CAIXA 3')", kRepetidaCadCaixas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TCadCaixas cad(dm());
        cad.OcultaInativos(true);
        ASSERT_TRUE(cad.Cadastro().Novo());
        cad.Cadastro().DefineValor(s("CM_DES_CXA"), u8CadCaixas(c.descricao));
        if (*c.outraEstacao)
            cad.Cadastro().AntesDeGravar = [&](TCadastro&) { b.Sql(u8CadCaixas(c.outraEstacao)); };
        const int antes = conta(s("SELECT COUNT(*) FROM TAB_CAD_CXA"));
        EXPECT_FALSE(cad.Cadastro().Salva());
        EXPECT_EQ(ultima(), u8CadCaixas(c.recusa));
        EXPECT_TRUE(cad.Cadastro().Pendente());
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_CXA")), antes + (*c.outraEstacao ? 1 : 0));
    }
    TCadCaixas cad(dm());
    cad.OcultaInativos(true);
    ASSERT_TRUE(cad.Cadastro().Novo());
    cad.Cadastro().DefineValor(s("CM_DES_CXA"), s(" CAIXA 4 "));
    ASSERT_TRUE(cad.Cadastro().Salva());
    EXPECT_EQ(b.Linha(s("SELECT CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_URS_PODE_ABRIR FROM TAB_CAD_CXA WHERE CM_DES_CXA = ?"),
                      {s("CAIXA 4")}),
              (QVariantMap{{s("CM_DES_CXA"), s("CAIXA 4")},
                           {s("CM_STA_TUS"), s("F")},
                           {s("CM_INA_TVO"), s("A")},
                           {s("CM_URS_PODE_ABRIR"), -1}}));
}

// Four stations saving the same new description at once store it once; the others are told.
TEST_F(TFixtureCadCaixas, EstacoesSalvandoAMesmaDescricaoGuardamUmCaixa)
{
    constexpr int kEstacoes = 4;
    std::atomic<int> salvos{0}, recusados{0};
    const std::vector<std::string> erros = EstacoesJuntas(kEstacoes, [&](TDMPrincipal& estacao, int) {
        auto& msg = dynamic_cast<TMensagensRoteiro&>(estacao.Mensagens());
        TCadCaixas cad(estacao);
        cad.OcultaInativos(true);
        cad.Cadastro().Novo();
        cad.Cadastro().DefineValor(s("CM_DES_CXA"), s("CAIXA DA FRENTE"));
        if (cad.Cadastro().Salva())
            ++salvos;
        else if (!msg.ditas.isEmpty() && msg.ditas.last().texto == u8CadCaixas(kRepetidaCadCaixas))
            ++recusados;
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(salvos.load(), 1);
    EXPECT_EQ(recusados.load(), kEstacoes - 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_CXA WHERE CM_DES_CXA = 'CAIXA DA FRENTE'")), 1);
}

// Renaming a register another station opened after the list was read keeps it open: the list
// shows the open status but never writes it back.
TEST_F(TFixtureCadCaixas, SalvarADescricaoNaoDesfazAAberturaDeOutraEstacao)
{
    caixa(10, "CAIXA 1");
    TCadCaixas cad(dm());
    cad.OcultaInativos(true);
    ASSERT_TRUE(vaiPara(cad.Cadastro(), 10));
    b.Sql(s("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'A' WHERE CM_COD_CXA = 10"));
    cad.Cadastro().DefineValor(s("CM_DES_CXA"), s("CAIXA UM"));
    ASSERT_TRUE(cad.Cadastro().Salva());
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS || CM_INA_TVO || CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = 10")).toString(),
              s("AACAIXA UM"));
}

// The grid menu enables what the row allows: an open register only the forced close, a closed
// active one only "Marcar como inativo", an inactive one only "Reativar".
TEST_F(TFixtureCadCaixas, MenuDaGradeSegueORegistro)
{
    caixa(10, "ABERTO", "A");
    caixa(11, "FECHADO");
    caixa(12, "INATIVO", "F", "I");
    caixa(13, "ABERTO E INATIVO", "A", "I");
    const struct {
        int cod;
        bool fechar, inativo, reativar;
    } casos[] = {{10, true, false, false}, {11, false, true, false}, {12, false, false, true}, {13, true, false, false}};
    TCadCaixas cad(dm());
    cad.OcultaInativos(false);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cod);
        ASSERT_TRUE(vaiPara(cad.Cadastro(), c.cod));
        const TCadCaixas::TMenu m = cad.Menu();
        EXPECT_EQ(m.bFechar, c.fechar);
        EXPECT_EQ(m.bInativo, c.inativo);
        EXPECT_EQ(m.bReativar, c.reativar);
    }
    ASSERT_TRUE(cad.Cadastro().Novo());
    const TCadCaixas::TMenu novo = cad.Menu();
    EXPECT_FALSE(novo.bFechar || novo.bInativo || novo.bReativar);
}

// "Marcar como inativo" is refused while the register's latest closing in the older table left
// money in it (a closing without money before an older one with money is not), and goes through
// once the latest is empty; "Reativar" brings it back. Each asks first.
TEST_F(TFixtureCadCaixas, MarcarComoInativoRecusadoComDinheiroNoCaixa)
{
    caixa(10, "CAIXA 1");
    const auto fechamento = [&](int cod, const char* quando, double din, double car, double chq, double csg) {
        b.Sql(s("INSERT INTO TAB_ABR_FEC_CXA (CM_COD_CTR, CM_COD_CXA, CM_DAT_FEC, CM_VAL_DIN_FEC, CM_VAL_CAR_FEC, CM_VAL_CHQ_FEC, "
                "CM_VAL_CSG_FEC) VALUES (?, 10, CAST(? AS TIMESTAMP), ?, ?, ?, ?)"),
              {cod, s(quando), din, car, chq, csg});
    };
    const QString sangria = u8CadCaixas("É necessário fazer uma sangria total do caixa antes de marcá-lo como inativo.");
    TCadCaixas cad(dm());
    cad.OcultaInativos(false);
    ASSERT_TRUE(vaiPara(cad.Cadastro(), 10));

    fechamento(1, "2024-01-10 18:00:00", 0, 0, 0, 0);
    fechamento(2, "2024-02-10 18:00:00", 0, 0, 0.01, 0);
    b.msg.respostas = {true};
    EXPECT_FALSE(cad.MarcarInativo());
    EXPECT_EQ(ultima(), sangria);

    b.msg.respostas = {false};
    fechamento(3, "2024-03-10 18:00:00", 0, 0, 0, 0);
    EXPECT_FALSE(cad.MarcarInativo());
    EXPECT_EQ(b.Valor(s("SELECT CM_INA_TVO FROM TAB_CAD_CXA WHERE CM_COD_CXA = 10")).toString(), s("A"));

    b.msg.respostas = {true};
    EXPECT_TRUE(cad.MarcarInativo());
    EXPECT_EQ(b.Valor(s("SELECT CM_INA_TVO FROM TAB_CAD_CXA WHERE CM_COD_CXA = 10")).toString(), s("I"));

    ASSERT_TRUE(vaiPara(cad.Cadastro(), 10));
    b.msg.respostas = {true};
    EXPECT_TRUE(cad.Reativar());
    EXPECT_EQ(ultima(), s("Deseja reativar esse caixa?"));
    EXPECT_EQ(b.Valor(s("SELECT CM_INA_TVO FROM TAB_CAD_CXA WHERE CM_COD_CXA = 10")).toString(), s("A"));
}

// A register another station opened after the list was read is not deactivated.
TEST_F(TFixtureCadCaixas, MarcarComoInativoNaoTocaCaixaAbertoEmOutraEstacao)
{
    caixa(10, "CAIXA 1");
    TCadCaixas cad(dm());
    cad.OcultaInativos(true);
    ASSERT_TRUE(vaiPara(cad.Cadastro(), 10));
    b.Sql(s("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'A' WHERE CM_COD_CXA = 10"));
    b.msg.respostas = {true};
    EXPECT_FALSE(cad.MarcarInativo());
    EXPECT_EQ(b.Valor(s("SELECT CM_INA_TVO FROM TAB_CAD_CXA WHERE CM_COD_CXA = 10")).toString(), s("A"));
}

// The forced close of a closed register is refused; of an open one it hands over the current
// day (the newest open one) once confirmed.
TEST_F(TFixtureCadCaixas, FecharForcadoPassaODiaAtual)
{
    caixa(10, "FECHADO");
    caixa(11, "ABERTO", "A");
    caixa(12, "ABERTO SEM DIA", "A");
    diaAberto(7, 11, -1);
    diaAberto(8, 11, -1);
    TCadCaixas cad(dm());
    cad.OcultaInativos(true);
    ASSERT_TRUE(vaiPara(cad.Cadastro(), 10));
    EXPECT_EQ(cad.FecharForcado(), -1);
    EXPECT_EQ(ultima(), u8CadCaixas("Esse caixa já está fechado."));
    ASSERT_TRUE(vaiPara(cad.Cadastro(), 11));
    b.msg.respostas = {false};
    EXPECT_EQ(cad.FecharForcado(), -1);
    EXPECT_EQ(b.msg.ditas.last().titulo, s("AVISO"));
    b.msg.respostas = {true};
    EXPECT_EQ(cad.FecharForcado(), 8);
    ASSERT_TRUE(vaiPara(cad.Cadastro(), 12));
    b.msg.respostas = {true};
    EXPECT_EQ(cad.FecharForcado(), 0);
}

// The chooser of open registers takes an unrestricted register, and a restricted one only for
// the user who opened its day; an empty list says how to open one.
TEST_F(TFixtureCadCaixas, SelecionarCaixaRestritoSoParaQuemAbriu)
{
    TSelecionarCaixa vazio(dm());
    vazio.Le();
    EXPECT_FALSE(vazio.Seleciona(-1));
    EXPECT_EQ(ultima(), u8CadCaixas("Nenhum CAIXA ABERTO na grade para ser selecionado. Você pode abrir um CAIXA clicando em: ABRIR "
                                    "OUTRO CAIXA."));
    usuario(5, "ANA", "ana");
    usuario(6, "BETO", "beto");
    caixa(10, "A LIVRE", "A");
    caixa(11, "B RESTRITO", "A", "A", -1, "S");
    diaAberto(1, 10, 6);
    diaAberto(2, 11, 5);
    TSelecionarCaixa sel(dm());
    dm().iCodLogado = 6;
    sel.Le();
    ASSERT_EQ(sel.Linhas().size(), 2);
    EXPECT_EQ(sel.Linhas().at(1).sAbertoPor, s("ANA"));
    dm().iCodCxaSel = -1;
    EXPECT_FALSE(sel.Seleciona(1));
    EXPECT_EQ(ultima(), u8CadCaixas("Esse CAIXA foi aberto em modo RESTRITO, portanto, só o usuário que o abriu poderá selecioná-lo."));
    EXPECT_EQ(dm().iCodCxaSel, -1);
    EXPECT_TRUE(sel.Seleciona(0));
    EXPECT_EQ(dm().iCodCxaSel, 10);
    dm().iCodLogado = 5;
    EXPECT_TRUE(sel.Seleciona(1));
    EXPECT_EQ(dm().iCodCxaSel, 11);
}

// Each mode is stored and the main module's flags follow it at once; "Continuar" with none
// chosen is refused and stores nothing.
TEST_F(TFixtureCadCaixas, ModoDeOperacaoGravaEAjustaOsIndicadores)
{
    const int auto_ = b.Valor(s("SELECT CM_CXA_AUTO FROM TAB_CON_FIG")).toInt();
    ASSERT_GT(auto_, 0);
    const struct {
        TModoOperacaoCaixa modo;
        const char* gravado;
        bool bCaixaAuto, bSemCaixa;
        int iCodCxaAuto;
    } casos[] = {
        {TModoOperacaoCaixa::Automatico, "AUTOMATICO", true, false, auto_},
        {TModoOperacaoCaixa::Manual, "QUESTIONAR", false, false, auto_},
        {TModoOperacaoCaixa::SemCaixa, "SEMCAIXA", false, true, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravado);
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'SELECIONAR'"));
        dm().bCaixaAuto = !c.bCaixaAuto;
        dm().bSemCaixa = !c.bSemCaixa;
        dm().iCodCxaAuto = 77;
        dm().iCodMovCxaAuto = 9;
        TSelModoCaixa modo(dm());
        ASSERT_TRUE(modo.Continuar(c.modo));
        EXPECT_EQ(TSelModoCaixa::ModoAtual(dm()), s(c.gravado));
        EXPECT_EQ(dm().QryCfgGer.Texto(s("CM_ENV_CAIXA")).trimmed(), s(c.gravado));
        EXPECT_EQ(dm().bCaixaAuto, c.bCaixaAuto);
        EXPECT_EQ(dm().bSemCaixa, c.bSemCaixa);
        EXPECT_EQ(dm().iCodCxaAuto, c.iCodCxaAuto);
        EXPECT_EQ(dm().iCodMovCxaAuto, -1);
    }
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'SELECIONAR'"));
    TFrmSelModoCaixa janela(dm());
    janela.BtnContinuar->click();
    EXPECT_EQ(ultima(), u8CadCaixas("Selecione o modo de operação do caixa."));
    EXPECT_EQ(TSelModoCaixa::ModoAtual(dm()), s("SELECIONAR"));
    janela.RbManual->setChecked(true);
    janela.BtnContinuar->click();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(TSelModoCaixa::ModoAtual(dm()), s("QUESTIONAR"));
}

// The register window lists the registers under its column titles, the automatic one left out.
TEST_F(TFixtureCadCaixas, JanelaDoCadastroSemOCaixaAutomatico)
{
    caixa(10, "CAIXA 1");
    TFrmCadCaixas janela(dm());
    ASSERT_EQ(janela.Modelo->rowCount(), 1);
    EXPECT_EQ(janela.Modelo->index(0, 0).data().toString(), s("CAIXA 1"));
    QStringList titulos;
    for (int c = 0; c < janela.Modelo->columnCount(); ++c)
        titulos << janela.Modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{s("Caixa"), s("Aberto"), s("Ativo"), s("Pode ser aberto por")}));
}
