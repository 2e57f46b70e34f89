// The professionals register against a real database: a new professional with his nine
// commission rows and five disability rows in one unit of work, the nickname rule (new, edited,
// lower case, two stations), the moves over existing codes, the records' checks, positions and
// departments, the payroll entry types, the photo files, the prints read back from their PDF,
// and the register's window driven offscreen.
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/SchemaRunner.h"
#include "database/Sql.h"
#include "pickers/SelProf.h"
#include "platform/Camera.h"
#include "principal/FrmBotoes.h"
#include "services/SelGerente.h"
#include "staff/CadProfissionais.h"
#include "staff/Cargos.h"
#include "staff/FotoProf.h"
#include "staff/FrmCargos.h"
#include "staff/FrmCadProfissionais.h"
#include "staff/FrmDMImpListaFun.h"
#include "staff/LancFolha.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/RespostasCep.h"
#include "support/ServidorHttp.h"
#include "support/TextoPdf.h"
#include "ui/FrmCadastro.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

namespace {

const char* const kJa = "Esse apelido ja foi utilizado.\rO programa não permite apelidos repetidos.";
const char* const kJaAcento = "Esse apelido já foi utilizado.\rO programa não permite apelidos repetidos.";

class Profissionais : public ::testing::Test {
protected:
    TTesteBanco b;
    // A new professional saved through the register; the code, -1 when refused.
    int novo(TCadProfissionais& c, const QString& nome, const QString& apelido)
    {
        c.Novo();
        c.DefineValor(s("CM_NOM_FUN"), nome);
        c.DefineValor(s("CM_APL_FUN"), apelido);
        return c.Grava() ? c.Codigo() : -1;
    }
    int conta(const QString& sql, const QVariantList& v = {}) { return b.Valor(sql, v).toInt(); }
};

} // namespace

TEST_F(Profissionais, ANewProfessionalGetsHisCodeDefaultsAndNineCommissionAndFiveDisabilityRows)
{
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    EXPECT_EQ(c.Codigo(), -1);
    c.Novo();
    c.DefineValor(s("CM_NOM_FUN"), s("joão da silva"));
    c.DefineValor(s("CM_APL_FUN"), s("joao"));
    c.DefineValor(s("CM_CPF_FUN"), s("529.982.247-25"));
    c.DefineValor(s("CM_TIP_LGR"), s("AV"));
    c.DefineValor(s("CM_LGR_DRO"), s("BRASIL"));
    c.DefineValor(s("CM_NUM_END"), s("10"));
    ASSERT_TRUE(c.Grava()) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(c.Codigo(), 1);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_CAD_FUN WHERE CM_COD_FUN = 1"));
    EXPECT_EQ(r.value(s("CM_NOM_FUN")).toString(), s("JOÃO DA SILVA"));
    EXPECT_EQ(r.value(s("CM_APL_FUN")).toString(), s("JOAO"));
    EXPECT_EQ(r.value(s("CM_CPF_FUN")).toString(), s("52998224725"));
    EXPECT_EQ(r.value(s("CM_END_FUN")).toString(), s("AV BRASIL, 10"));
    for (const char* pais : {"CM_COD_PAIS_NASC", "CM_COD_PAIS_NACIO", "CM_COD_PAIS"})
        EXPECT_EQ(r.value(QString::fromLatin1(pais)).toString(), s("01058")) << pais;
    EXPECT_EQ(r.value(s("CM_DAT_ADM")).toDate(), b.dm->DataServidor());
    QStringList tipos;
    QSqlQuery q(b.dm->DBAUTO());
    q.exec(s("SELECT CM_TIP_COM, CM_PER_COM FROM TAB_CAD_COM WHERE CM_COD_FUN = 1 ORDER BY CM_COD_COM"));
    while (q.next()) {
        tipos << q.value(0).toString();
        EXPECT_EQ(q.value(1).toDouble(), 0.0);
    }
    EXPECT_EQ(tipos.join(QLatin1Char(' ')), s("SV PC OS PV VD GE TS TV GV"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CTR_DEFICIENCIAS WHERE CM_COD_FUN = 1 AND CM_TEM = 'N'")), 5);
    // Saved again: nothing added; the next professional is 2.
    c.DefineValor(s("CM_CEL_FUN"), s("11987654321"));
    ASSERT_TRUE(c.Grava());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_COM WHERE CM_COD_FUN = 1")), 9);
    EXPECT_EQ(novo(c, s("MARIA"), s("MARIA")), 2);
}

TEST_F(Profissionais, TheNicknameNamesOneProfessional)
{
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    ASSERT_EQ(novo(c, s("ANA"), s("ANA")), 1);
    ASSERT_EQ(novo(c, s("BIA"), s("BIA")), 2);
    struct Caso {
        const char* nome;
        bool bNovo;
        const char* apelido;
        const char* esperado; // "" accepted
    };
    const Caso casos[] = {
        {"new, repeated", true, "ANA", kJa},
        {"new, lower case of a stored one", true, "ana", kJa},
        {"edited onto another's", false, "ANA", kJaAcento},
        {"edited, own nickname kept", false, "BIA", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.msg.ditas.clear();
        if (k.bNovo) {
            c.Novo();
            c.DefineValor(s("CM_NOM_FUN"), s("OUTRA"));
        } else {
            c.Carrega(2);
            c.DefineValor(s("CM_NOM_FUN"), s("BIA SOUZA"));
        }
        c.DefineValor(s("CM_APL_FUN"), s(k.apelido));
        const bool ok = c.Grava();
        EXPECT_EQ(ok, !*k.esperado);
        if (*k.esperado)
            EXPECT_EQ(b.msg.Textos().value(0), s(k.esperado));
        c.Cancela();
    }
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_FUN")), 2);
}

TEST_F(Profissionais, TwoStationsSavingTheSameNicknameStoreOne)
{
    TCadProfissionais a(*b.dm);
    a.AbreRegistro();
    TMensagensRoteiro msg2;
    auto outra = std::make_unique<TDMPrincipal>(msg2);
    outra->AtualizaDatabase();
    ASSERT_FALSE(outra->bProblemas);
    TCadProfissionais c(*outra);
    c.AbreRegistro();
    // Both checked before either stored: the second one's post meets the other's row.
    a.Novo();
    a.DefineValor(s("CM_NOM_FUN"), s("PEDRO"));
    a.DefineValor(s("CM_APL_FUN"), s("PEDRO"));
    c.Novo();
    c.DefineValor(s("CM_NOM_FUN"), s("PEDRO II"));
    c.DefineValor(s("CM_APL_FUN"), s("PEDRO"));
    c.Cadastro().AntesDeGravar = [&](TCadastro&) { ASSERT_TRUE(a.Grava()); };
    EXPECT_FALSE(c.Grava());
    EXPECT_EQ(msg2.Textos().value(0), s(kJa));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_FUN WHERE CM_APL_FUN = 'PEDRO'")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_COM")), 9);
}

// A shop's database from before the register, two professionals nicknamed alike: the upgrade
// keeps both (the manager picker takes the lowest code), the register refuses a third, and plain
// SQL may still repeat a nickname. A nickname changed by plain SQL frees its key for the register.
TEST(ProfissionaisAtualizacao, RepeatedNicknamesOfAnOlderDatabaseStayAndTheRegisterRefusesAThird)
{
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    ASSERT_EQ(BancoAntesDoScript(dm, msg, 1800), QString());
    const auto sql = [&](const QString& texto, const QVariantList& v = {}) { Sql::Consulta(dm.DBAUTO(), texto, v); };
    const auto valor = [&](const QString& texto) { return Sql::Primeiro(dm.DBAUTO(), texto, {}); };
    const std::pair<int, const char*> antigos[] = {{9, "ZECA"}, {4, "ZECA"}, {5, "ANA"}};
    for (const auto& [cod, apelido] : antigos)
        sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_GER_ENT) VALUES (?, ?, ?, 'S')"),
            {cod, s(apelido) + s(" DA SILVA"), s(apelido)});
    ASSERT_TRUE(dm.ExecutaScriptsPendentes()) << msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM TAB_CAD_FUN WHERE CM_APL_FUN = 'ZECA'")).toInt(), 2);
    EXPECT_EQ(valor(s("SELECT LIST(CM_COD_FUN) FROM TAB_CAD_FUN WHERE CM_APL_FUN_CHV = 'ZECA'")).toString(), s("4"));
    TSelGerente g(dm);
    ASSERT_TRUE(g.PorApelido(s("ZECA")));
    EXPECT_EQ(g.Escolhido(), 4);

    TCadProfissionais c(dm);
    c.AbreRegistro();
    const auto novo = [&](const char* apelido) {
        msg.ditas.clear();
        c.Novo();
        c.DefineValor(s("CM_NOM_FUN"), s("OUTRO"));
        c.DefineValor(s("CM_APL_FUN"), s(apelido));
        const bool ok = c.Grava();
        if (!ok)
            c.Cancela();
        return ok;
    };
    EXPECT_FALSE(novo("ZECA"));
    EXPECT_EQ(msg.Textos().value(0), s(kJa));
    EXPECT_FALSE(novo("zeca"));
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM TAB_CAD_FUN WHERE CM_APL_FUN = 'ZECA'")).toInt(), 2);
    // Plain SQL repeats as before; the register's own professional carries his key.
    sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (20, 'ZECA III', 'ZECA')"));
    EXPECT_TRUE(valor(s("SELECT CM_APL_FUN_CHV FROM TAB_CAD_FUN WHERE CM_COD_FUN = 20")).isNull());
    ASSERT_TRUE(novo("TONHO")) << msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(valor(s("SELECT CM_APL_FUN_CHV FROM TAB_CAD_FUN WHERE CM_APL_FUN = 'TONHO'")).toString(), s("TONHO"));
    // ANA renamed outside the register: her old nickname is free for it.
    sql(s("UPDATE TAB_CAD_FUN SET CM_APL_FUN = 'ANINHA' WHERE CM_COD_FUN = 5"));
    EXPECT_TRUE(valor(s("SELECT CM_APL_FUN_CHV FROM TAB_CAD_FUN WHERE CM_COD_FUN = 5")).isNull());
    EXPECT_TRUE(novo("ANA")) << msg.Textos().join(s(" | ")).toStdString();
}

TEST_F(Profissionais, AFailedKeyRefusesTheSaveAndLeavesNothing)
{
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    // The disability rows' generator below zero: the last rows of the unit get no key.
    const QString gerador = b.Valor(s("SELECT CM_NOM_GER FROM TAB_GER_CHV WHERE CM_NOM_TAB = 'TAB_CTR_DEFICIENCIAS'")).toString().trimmed();
    ASSERT_FALSE(gerador.isEmpty());
    b.Sql(s("ALTER SEQUENCE %1 RESTART WITH -100").arg(gerador));
    c.Novo();
    c.DefineValor(s("CM_NOM_FUN"), s("CARLOS"));
    c.DefineValor(s("CM_APL_FUN"), s("CARLOS"));
    EXPECT_FALSE(c.Grava());
    EXPECT_TRUE(b.msg.Textos().contains(s("Não foi possível cadastrar o registro. Tente novamente.")));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_FUN")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_COM")), 0);
}

TEST_F(Profissionais, MovesGoToTheNextExistingCodeAndTabsWaitForTheFirstSave)
{
    for (int cod : {1, 2, 5})
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (?, ?, ?)"),
              {cod, s("P%1").arg(cod), s("P%1").arg(cod)});
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    EXPECT_EQ(c.Codigo(), 5);
    EXPECT_FALSE(c.TemProximo());
    EXPECT_FALSE(c.Proximo() && c.Codigo() != 5);
    c.Anterior();
    EXPECT_EQ(c.Codigo(), 2); // not the gap at 4
    c.Primeiro();
    EXPECT_EQ(c.Codigo(), 1);
    EXPECT_FALSE(c.TemAnterior());
    EXPECT_TRUE(c.PodeTrocarAba());
    c.Novo();
    b.msg.ditas.clear();
    EXPECT_FALSE(c.PodeTrocarAba());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Salve os dados básicos antes de acessar outras abas.")});
    c.DefineValor(s("CM_NOM_FUN"), s("NOVO"));
    c.DefineValor(s("CM_APL_FUN"), s("NOVO"));
    ASSERT_TRUE(c.Grava());
    EXPECT_EQ(c.Codigo(), 6); // past the largest code
}

TEST_F(Profissionais, DismissalTakesTheProfessionalOutOfThePicker)
{
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    ASSERT_EQ(novo(c, s("ZECA"), s("ZECA")), 1);
    TSelProf sel(*b.dm);
    EXPECT_EQ(sel.Filtra(QString(), false).size(), 1);
    c.DefineValor(s("CM_DAT_ADM"), QDate(2020, 1, 6)); // a dismissal comes after the admission
    c.DefineValor(s("CM_DAT_DEM"), QDate(2024, 3, 1));
    ASSERT_TRUE(c.Grava());
    EXPECT_TRUE(sel.Filtra(QString(), false).isEmpty());
    c.DefineValor(s("CM_DAT_DEM"), QVariant());
    ASSERT_TRUE(c.Grava());
    EXPECT_EQ(sel.Filtra(s("ZE"), true).size(), 1);
}

TEST_F(Profissionais, RecordsChecks)
{
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    ASSERT_EQ(novo(c, s("LUIS"), s("LUIS")), 1);
    const QDate hoje = QDate::currentDate();
    struct Caso {
        const char* nome;
        TCadastro* lista;
        QList<QPair<const char*, QVariant>> valores;
        const char* esperado;
    };
    const Caso casos[] = {
        {"CNH without validity", &c.Documentos(),
         {{"CM_TIP_DOC", s("CNH")}, {"CM_NUM_DOC", s("123")}, {"CM_DAT_EXPE", QDate(2020, 1, 1)}},
         "A data de validade deve ser informada quando o tipo de documento for OC ou CNH."},
        {"OC without validity", &c.Documentos(),
         {{"CM_TIP_DOC", s("OC")}, {"CM_NUM_DOC", s("123")}, {"CM_DAT_EXPE", QDate(2020, 1, 1)}},
         "A data de validade deve ser informada quando o tipo de documento for OC ou CNH."},
        {"RG without validity", &c.Documentos(),
         {{"CM_TIP_DOC", s("RG")}, {"CM_NUM_DOC", s("123")}, {"CM_DAT_EXPE", QDate(2020, 1, 1)}}, ""},
        {"dependant 18 today, no CPF", &c.Dependentes(), {{"CM_TIPO", s("02")}, {"CM_DAT_NASC", hoje.addYears(-18)}},
         "Quando dependente maior de 18 anos é obrigatório informar o CPF."},
        {"dependant 18 today, wrong CPF", &c.Dependentes(),
         {{"CM_TIPO", s("02")}, {"CM_DAT_NASC", hoje.addYears(-18)}, {"CM_CPF", s("529.982.247-24")}}, "O CPF informado está incorreto."},
        {"dependant 18 today, eleven zeros", &c.Dependentes(),
         {{"CM_TIPO", s("02")}, {"CM_DAT_NASC", hoje.addYears(-18)}, {"CM_CPF", s("00000000000")}}, "O CPF informado está incorreto."},
        {"dependant 18 today, valid CPF", &c.Dependentes(),
         {{"CM_TIPO", s("02")}, {"CM_DAT_NASC", hoje.addYears(-18)}, {"CM_CPF", s("529.982.247-25")}}, ""},
        {"dependant 18 tomorrow", &c.Dependentes(), {{"CM_TIPO", s("02")}, {"CM_DAT_NASC", hoje.addYears(-18).addDays(1)}}, ""},
        {"holiday ending before it starts", &c.Ferias(),
         {{"CM_DAT_INI", QDate(2024, 5, 2)}, {"CM_DAT_FIM", QDate(2024, 5, 1)}, {"CM_TIPO", s("FÉRIAS")}},
         "A data de término não pode ser inferior a data de início."},
        {"holiday of one day", &c.Ferias(),
         {{"CM_DAT_INI", QDate(2024, 5, 2)}, {"CM_DAT_FIM", QDate(2024, 5, 2)}, {"CM_TIPO", s("FÉRIAS")}}, ""},
        {"schedule ending before it starts", &c.Agendamentos(),
         {{"CM_DAT_INI", QDate(2024, 7, 2)}, {"CM_DAT_FIM", QDate(2024, 7, 1)}},
         "A data de término não pode ser inferior a data de início."},
        {"schedule of one day", &c.Agendamentos(), {{"CM_DAT_INI", QDate(2024, 7, 2)}, {"CM_DAT_FIM", QDate(2024, 7, 2)}}, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.msg.ditas.clear();
        ASSERT_TRUE(c.NovoRegistro(*k.lista));
        for (const auto& [col, v] : k.valores)
            k.lista->DefineValor(QString::fromLatin1(col), v);
        const bool ok = k.lista->Salva();
        EXPECT_EQ(ok, !*k.esperado) << b.msg.Textos().join(s(" | ")).toStdString();
        if (*k.esperado)
            EXPECT_EQ(b.msg.Textos().value(0), s(k.esperado));
        k.lista->Cancela();
    }
    // "Efetivar" makes the schedule a holiday row typed FERIAS and removes it.
    ASSERT_EQ(c.Agendamentos().QuantidadeGravada(), 1);
    b.msg.respostas = {true};
    ASSERT_TRUE(c.Efetiva());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_AGEND_FERIAS")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_FERIAS_AFAST WHERE CM_TIPO = 'FERIAS' AND CM_DAT_INI = '2024-07-02' AND CM_DAT_FIM = '2024-07-02'")), 1);
    // A salary needs a position first.
    b.msg.ditas.clear();
    EXPECT_FALSE(c.NovoRegistro(c.Salarios()));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("É necessário definir o CARGO do profissional antes de cadastrar um salário.")});
}

TEST_F(Profissionais, PositionsDepartmentsAndTheSalaryTheSheetPrints)
{
    TCadCargo cargos(*b.dm);
    struct Caso {
        const char* nome;
        QVariant adiant, vt, mes;
        const char* esperado;
    };
    const Caso casos[] = {
        {"limits kept", 0, 100, 12, ""},
        {"above 100", 100.01, 0, 1, "O percentual de adiantamento deve ser um valor de 0 a 100."},
        {"below 0", 0, -1, 1, "O percentual de VT deve ser um valor de 0 a 100."},
        {"month 13", 0, 0, 13, "O mês de dissídio deve ser um valor entre 1 e 12."},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.msg.ditas.clear();
        cargos.AbreCargo(-1);
        cargos.Cadastro().DefineValor(s("CM_DESCRICAO"), s("Elétrica %1").arg(++n));
        cargos.Cadastro().DefineValor(s("CM_PERC_ADIANT"), k.adiant);
        cargos.Cadastro().DefineValor(s("CM_PERC_VT"), k.vt);
        cargos.Cadastro().DefineValor(s("CM_MES_DISSIDIO"), k.mes);
        EXPECT_EQ(cargos.Salva(), !*k.esperado);
        if (*k.esperado)
            EXPECT_EQ(b.msg.Textos().value(0), s(k.esperado));
        cargos.Cadastro().Cancela();
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_DESCRICAO FROM TAB_CAD_CARGO")).toString(), s("ELETRICA 1"));
    b.msg.ditas.clear();
    cargos.AbreCargo(-1);
    EXPECT_FALSE(cargos.Salva());
    EXPECT_EQ(b.msg.Textos().value(0), s("Informe a descrição do cargo."));
    cargos.Cadastro().Cancela();

    TCadDepto deptos(*b.dm);
    deptos.Cadastro().Abre();
    EXPECT_TRUE(deptos.Cadastra(s("Elétrica")));
    b.msg.ditas.clear();
    EXPECT_FALSE(deptos.Cadastra(s("eletrica")));
    EXPECT_EQ(b.msg.Textos().value(0), s("Esse departamento já está cadastrado. Não são permitidas repetições."));
    EXPECT_EQ(b.Valor(s("SELECT CM_DESCRICAO FROM TAB_CAD_DEPTO")).toString(), s("ELETRICA"));

    // The professional holds the position: it cannot be deleted; three salaries, the newest printed.
    const int cargo = b.Valor(s("SELECT CM_COD_CARGO FROM TAB_CAD_CARGO")).toInt();
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    ASSERT_EQ(novo(c, s("RAFAEL"), s("RAFA")), 1);
    c.DefineValor(s("CM_COD_CARGO"), cargo);
    ASSERT_TRUE(c.Grava());
    for (const auto& [data, valor] : {std::pair{QDate(2024, 1, 1), 1500.0}, std::pair{QDate(2024, 6, 1), 2345.67}, std::pair{QDate(2023, 1, 1), 1200.0}}) {
        ASSERT_TRUE(c.NovoRegistro(c.Salarios()));
        c.Salarios().DefineValor(s("CM_DATA_INI"), data);
        c.Salarios().DefineValor(s("CM_VALOR"), valor);
        ASSERT_TRUE(c.Salarios().Salva());
    }
    EXPECT_EQ(c.CargoDoSalario(0), s("ELETRICA 1"));
    cargos.Cadastro().Abre();
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(cargos.Exclui());
    EXPECT_EQ(b.msg.Textos().last(), s("Esse cargo está sendo utilizado e não pode ser removido."));

    TFrmDMImpListaFun dm(*b.dm);
    dm.bCadastro = true;
    dm.iCodFun = 1;
    const QString pdf = b.inst.Caminho(s("Ficha.pdf"));
    ASSERT_TRUE(dm.GerarPDF(pdf)) << dm.Erro().toStdString();
    ASSERT_TRUE(QFile::exists(pdf)); // the case kept, no ".PDF" added
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains(s("2.345,67"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("RAFAEL")));
    EXPECT_TRUE(texto.contains(s("ELETRICA 1")));
    // The list leaves out a dismissed professional.
    ASSERT_EQ(novo(c, s("SAIU"), s("SAIU")), 2);
    c.DefineValor(s("CM_DAT_ADM"), QDate(2020, 1, 6)); // a dismissal comes after the admission
    c.DefineValor(s("CM_DAT_DEM"), QDate(2024, 1, 1));
    ASSERT_TRUE(c.Grava());
    dm.bCadastro = false;
    dm.bRelatorio = true;
    const QString lista = b.inst.Caminho(s("lista"));
    ASSERT_TRUE(dm.GerarPDF(lista));
    const QString tl = TextoPdf(lista + s(".PDF"));
    EXPECT_TRUE(tl.contains(s("RAFAEL")));
    EXPECT_FALSE(tl.contains(s("SAIU")));
}

TEST_F(Profissionais, CommissionChangeIsLoggedOnceAndFeedsTheCommissionRows)
{
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    ASSERT_EQ(novo(c, s("TONI"), s("TONI")), 1);
    TCadastro& com = c.Comissoes();
    ASSERT_EQ(com.QuantidadeGravada(), 9);
    const QList<int> ordem = c.OrdemComissoes();
    QStringList vistos;
    for (int i : ordem)
        vistos << com.ValorEm(i, s("CM_TIP_COM")).toString();
    EXPECT_EQ(vistos.join(QLatin1Char(' ')), s("SV PC OS PV GE TS VD TV GV"));
    const auto logs = [&] {
        return b.dm->DBLOG().isValid()
                   ? Sql::Primeiro(b.dm->DBLOG(), s("SELECT COUNT(*) FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH 'ALTEROU COMISSAO'")).toInt()
                   : -1;
    };
    ASSERT_TRUE(com.Posiciona(0));
    b.msg.ditas.clear();
    com.DefineValor(s("CM_PER_COM"), 100.01);
    EXPECT_FALSE(com.Salva());
    EXPECT_EQ(b.msg.Textos().value(0), s("O percentual de comissão deve ser um valor de 0 a 100."));
    com.Cancela();
    com.DefineValor(s("CM_PER_COM"), 5.0);
    ASSERT_TRUE(com.Salva());
    const QString descricao = Sql::Primeiro(b.dm->DBLOG(), s("SELECT FIRST 1 CM_DESCRICAO FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH 'ALTEROU COMISSAO'")).toString();
    EXPECT_TRUE(descricao.contains(s("De:0,00"))) << descricao.toStdString();
    EXPECT_TRUE(descricao.endsWith(s("Para:5,00"))) << descricao.toStdString();
    EXPECT_TRUE(descricao.contains(s("Comissão:Seus serviços")));
    const int depois = logs();
    com.DefineValor(s("CM_PER_COM"), 5.0);
    ASSERT_TRUE(com.Salva());
    EXPECT_EQ(logs(), depois);
    // The database's commission procedure reads it: a service line of 200,00 gives 10,00.
    b.Sql(s("EXECUTE PROCEDURE LANCA_COMISSAO(1, -1, 77, 1, 'SERV', 200, 0)"));
    EXPECT_EQ(b.Valor(s("SELECT CM_TOT_CMS FROM TAB_COMISSOES WHERE CM_COD_OS = 77")).toDouble(), 10.0);
}

TEST_F(Profissionais, DisabilityTicksAreCommittedAtOnce)
{
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    ASSERT_EQ(novo(c, s("DUDA"), s("DUDA")), 1);
    const auto d = c.Deficiencias();
    ASSERT_EQ(d.size(), 5);
    ASSERT_TRUE(c.MarcaDeficiencia(d.at(1).iCodCtr, true));
    TMensagensRoteiro msg2;
    auto outra = std::make_unique<TDMPrincipal>(msg2);
    outra->AtualizaDatabase();
    ASSERT_FALSE(outra->bProblemas);
    EXPECT_EQ(Sql::Primeiro(outra->DBAUTO(), s("SELECT CM_TEM FROM TAB_CTR_DEFICIENCIAS WHERE CM_COD_CTR_DEFIC = ?"), {d.at(1).iCodCtr}).toString(),
              s("S"));
}

TEST_F(Profissionais, EntryTypesDefaultsAndChecks)
{
    TCadLancFolha l(*b.dm);
    l.Cadastro().Abre();
    b.msg.respostas = {true};
    ASSERT_TRUE(l.PadraoZavor());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_LAN_PGT_FUN")), 13);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_HOLERITE FROM TAB_LAN_PGT_FUN WHERE CM_COD_LAN = 13")).toString(), s("0001"));
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_LAN FROM TAB_LAN_PGT_FUN WHERE CM_COD_LAN = 13")).toString(), s("SALÁRIO"));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_HOLERITE FROM TAB_LAN_PGT_FUN WHERE CM_DES_LAN = 'PLANO DE SAÚDE'")).toString(), s("1003"));
    b.msg.ditas.clear();
    EXPECT_FALSE(l.PadraoZavor());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Para utilizar essa função. É necessário apagar todos os lançamentos cadastrados.")});
    struct Caso {
        const char* nome;
        QList<QPair<const char*, const char*>> valores;
        const char* esperado;
    };
    const Caso casos[] = {
        {"VT credit benefit", {{"CM_TIP_LAN", "C"}, {"CM_VT", "S"}, {"CM_BNF", "S"}}, ""},
        {"VT not a benefit", {{"CM_TIP_LAN", "C"}, {"CM_VT", "S"}}, "Quando a opção \"Vale Transp.\" está marcada, o lançamento deve ser um BENEFÍCIO."},
        {"VT a debit", {{"CM_VT", "S"}, {"CM_BNF", "S"}}, "Quando a opção \"Vale Transp.\" está marcada, o lançamento deve ser um PROVENTO."},
        {"VT and its discount", {{"CM_VT", "S"}, {"CM_DESC_VT", "S"}}, "As opções \"Vale Transp.\" e \"Desconto VT\" não podem estar marcadas no mesmo registro."},
        {"commission a debit", {{"CM_COM_ISS", "S"}}, "Quando a opção \"Comissão\" está marcada, o lançamento deve ser um PROVENTO."},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.msg.ditas.clear();
        ASSERT_TRUE(l.Cadastro().Novo());
        l.Cadastro().DefineValor(s("CM_DES_LAN"), s("tipo %1").arg(++n));
        for (const auto& [col, v] : k.valores)
            l.Cadastro().DefineValor(QString::fromLatin1(col), QString::fromLatin1(v));
        EXPECT_EQ(l.Cadastro().Salva(), !*k.esperado);
        if (*k.esperado)
            EXPECT_EQ(b.msg.Textos().value(0), s(k.esperado));
        l.Cadastro().Cancela();
    }
    // A benefit a professional has keeps its flag, and the type cannot be deleted.
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    ASSERT_EQ(novo(c, s("NINA"), s("NINA")), 1);
    TAddBeneficios add(*b.dm, 1);
    auto tipos = add.Lista();
    const int antes = tipos.size();
    int plano = -1;
    for (int i = 0; i < tipos.size(); ++i)
        if (tipos.at(i).sDescricao == s("PLANO DE SAÚDE"))
            plano = i;
    ASSERT_GE(plano, 0);
    b.msg.valores = {150.0};
    ASSERT_TRUE(add.Inclui(tipos, plano));
    EXPECT_EQ(add.Lista().size(), antes - 1);
    // The same benefit again from the list read before: told plainly, nothing added.
    b.msg.ditas.clear();
    b.msg.valores = {90.0};
    EXPECT_FALSE(add.Inclui(tipos, plano));
    EXPECT_EQ(b.msg.Textos().last(), s("O benefício \"PLANO DE SAÚDE\" já foi adicionado a esse profissional (talvez em outro "
                                       "computador). Nada foi incluído."));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) || '/' || MAX(CM_VAL_BNF) FROM TAB_CTR_BNF_FUN WHERE CM_COD_FUN = 1")).toString(), s("1/150.00"));
    const int lan = tipos.at(plano).iCodLan;
    l.Cadastro().Abre();
    for (int i = 0; i < l.Cadastro().QuantidadeGravada(); ++i)
        if (l.Cadastro().ChaveEm(i) == lan)
            l.Cadastro().Posiciona(i);
    l.Cadastro().DefineValor(s("CM_BNF"), s("N"));
    b.msg.ditas.clear();
    ASSERT_TRUE(l.Cadastro().Salva()) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_BNF FROM TAB_LAN_PGT_FUN WHERE CM_COD_LAN = ?"), {lan}).toString(), s("S"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(l.Apaga());
    EXPECT_EQ(b.msg.Textos().last(), s("Esse lançamento está sendo utilizado como um benefício e não pode ser apagado."));
}

// "Capturar pelo celular": the photo the phone window handed back becomes the professional's and
// its received file is deleted; nothing handed back changes nothing.
TEST_F(Profissionais, PhotoFromThePhoneIsStoredAndItsFileDeleted)
{
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    ASSERT_EQ(novo(c, s("FOTO"), s("FOTO")), 1);
    const QString pasta = Instalacao::Arquivo(TFotoProf::kPasta);
    QDir().mkpath(pasta);
    const QString recebida = b.inst.Caminho(s("Image[1].jpg"));
    ASSERT_TRUE(TCameraSimulada::ImagemTeste().save(recebida, "JPG"));
    TFotoProf f(*b.dm, 1, true);
    f.RecebeDoCelular = [] { return QString(); };
    EXPECT_FALSE(f.CapturaPeloCelular());
    EXPECT_FALSE(QFile::exists(pasta + s("/1.jpg")));
    f.RecebeDoCelular = [&] { return recebida; };
    ASSERT_TRUE(f.CapturaPeloCelular());
    EXPECT_TRUE(QFile::exists(pasta + s("/1.jpg")));
    EXPECT_FALSE(QFile::exists(recebida));
}

TEST_F(Profissionais, PhotoFilesFollowTheirContentAndAFailedOneKeepsTheOld)
{
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    ASSERT_EQ(novo(c, s("FOTO"), s("FOTO")), 1);
    const QString pasta = Instalacao::Arquivo(TFotoProf::kPasta);
    QDir().mkpath(pasta);
    const QImage img = TCameraSimulada::ImagemTeste();
    // A JPEG whose name says ".bmp" becomes the .jpg photo.
    const QString falsoBmp = b.inst.Caminho(s("retrato.BMP.jpeg"));
    ASSERT_TRUE(img.save(falsoBmp, "JPG"));
    TFotoProf f(*b.dm, 1, true);
    f.EscolheArquivo = [&] { return falsoBmp; };
    ASSERT_TRUE(f.SelecionaFoto());
    EXPECT_TRUE(QFile::exists(pasta + s("/1.jpg")));
    EXPECT_FALSE(QFile::exists(pasta + s("/1.bmp")));
    // A file that is no picture: a notice, the old photo stays.
    const QString texto = b.inst.Caminho(s("nota.jpg"));
    b.inst.Escreve(s("nota.jpg"), "isto nao e imagem");
    f.EscolheArquivo = [&] { return texto; };
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(f.SelecionaFoto());
    EXPECT_TRUE(QFile::exists(pasta + s("/1.jpg")));
    // The dialog cancelled after Yes: the photo stays.
    f.EscolheArquivo = [] { return QString(); };
    b.msg.respostas = {true};
    EXPECT_FALSE(f.SelecionaFoto());
    EXPECT_TRUE(QFile::exists(pasta + s("/1.jpg")));
    // The camera writes the .bmp one, shown first; delete takes it, the .jpg comes back.
    TCameraSimulada cam;
    cam.sDispositivos = {s("Webcam")};
    b.msg.respostas = {true, true};
    ASSERT_TRUE(f.CapturaWebcam(cam, nullptr));
    EXPECT_EQ(cam.iUltimoAberto, 0);
    // The .jpg went with the camera's question about it.
    EXPECT_TRUE(f.Arquivo().endsWith(s("1.bmp")));
    img.save(pasta + s("/1.jpg"), "JPG");
    b.msg.respostas = {true};
    ASSERT_TRUE(f.ExcluiFoto());
    EXPECT_TRUE(f.Arquivo().endsWith(s("1.jpg")));
    // Two cameras: the chosen one is used.
    cam.sDispositivos = {s("A"), s("B")};
    int perguntado = 0;
    f.EscolheDispositivo = [&](const QStringList& n) {
        perguntado = n.size();
        return 1;
    };
    b.msg.respostas = {true, true};
    ASSERT_TRUE(f.CapturaWebcam(cam, nullptr));
    EXPECT_EQ(perguntado, 2);
    EXPECT_EQ(cam.iUltimoAberto, 1);
}

TEST_F(Profissionais, ThePostalCodeFillsTheAddressAndAFailedOneChangesNothing)
{
    TServidorHttp servico1, servico2;
    Instalacao::GravaConfig(s("CEP/Servico1"), servico1.Endereco(s("/web_cep.php")));
    Instalacao::GravaConfig(s("CEP/HostServico2"), servico2.Endereco());
    Instalacao::GravaConfig(s("CEP/Usuario"), s("OFICINA"));
    Instalacao::GravaSegredo(s("CEP/Senha"), s("segredo"));
    Instalacao::GravaConfig(s("CEP/TempoLimite"), 1);
    servico2.Responde("/site/webservice.php/ws/cep", {200, RespostaServico2(s("CEP não encontrado"))});
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    ASSERT_EQ(novo(c, s("CEP"), s("CEP")), 1);
    servico1.Responde("/web_cep.php", {200, RespostaServico1(s("0")), "text/xml; charset=iso-8859-1"});
    c.DefineValor(s("CM_CEP_FUN"), s("01310-100"));
    b.msg.ditas.clear();
    EXPECT_FALSE(c.PesquisaCEPProf());
    EXPECT_TRUE(b.msg.Textos().contains(s("O CEP informado está incorreto ou não foi localizado.")));
    EXPECT_TRUE(c.Texto(s("CM_LGR_DRO")).isEmpty());
    // The municipality chosen before; a city the municipality table lacks keeps its text as the
    // service spelt it and the code already there, stored so.
    c.AplicaMunicipioProf(TMunicipio{s("SP"), s("3550308"), s("SÃO PAULO")}, false);
    servico1.Responde("/web_cep.php", {200, RespostaServico1(s("1"), s("Vila Que Não Existe")), "text/xml; charset=iso-8859-1"});
    ASSERT_TRUE(c.PesquisaCEPProf());
    EXPECT_EQ(c.Texto(s("CM_BAI_FUN")), s("BELA VISTA"));
    EXPECT_EQ(c.Texto(s("CM_CID_FUN")), s("Vila Que Não Existe"));
    EXPECT_EQ(c.Texto(s("CM_UF_FUN")), s("SP"));
    EXPECT_EQ(c.Texto(s("CM_COD_MUN")).trimmed(), s("3550308"));
    ASSERT_TRUE(c.Grava());
    EXPECT_EQ(b.Valor(s("SELECT CM_CID_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = 1")).toString().trimmed(), s("Vila Que Não Existe"));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_MUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = 1")).toString().trimmed(), s("3550308"));
}

TEST_F(Profissionais, TheWindowWalksANewShopsRoad)
{
    TFrmCadProfissionais w(*b.dm);
    auto* nome = w.findChild<QLineEdit*>(s("DbEdtNome"));
    auto* apelido = w.findChild<QLineEdit*>(s("DbEdtApelido"));
    ASSERT_TRUE(nome && apelido);
    QTest::mouseClick(w.findChild<QPushButton*>(s("BtnNovo")), Qt::LeftButton);
    EXPECT_FALSE(w.BtnNovo->isEnabled());
    EXPECT_TRUE(w.BtnSalvar->isEnabled());
    w.PageControl->setCurrentIndex(3);
    EXPECT_EQ(w.PageControl->currentIndex(), 0);
    QTest::keyClicks(nome, s("Paulo Souza"));
    QTest::keyClicks(apelido, s("paulinho"));
    QTest::mouseClick(w.BtnSalvar, Qt::LeftButton);
    EXPECT_EQ(w.Profissional.Codigo(), 1) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(apelido->text(), s("PAULINHO"));
    EXPECT_TRUE(w.BtnNovo->isEnabled());
    w.PageControl->setCurrentIndex(4);
    EXPECT_EQ(w.PageControl->currentIndex(), 4);
    EXPECT_EQ(w.DbGridVec->model()->rowCount(), 9);
    // Print the sheet to a PDF chosen in the dialog.
    const QString pdf = b.inst.Caminho(s("Profissional_1.pdf"));
    w.PedeCaminhoPDF = [&](const QString& sNome) {
        EXPECT_EQ(sNome, s("Profissional_1"));
        return pdf;
    };
    w.Imprime(false, true);
    EXPECT_EQ(b.msg.Textos().last(), s("Arquivo gerado com sucesso!"));
    EXPECT_TRUE(TextoPdf(pdf).contains(s("PAULINHO")));
    if (qEnvironmentVariableIsSet("STAFF_TELA")) {
        w.PageControl->setCurrentIndex(0);
        w.resize(1100, 720);
        w.show();
        QTest::qWait(50);
        w.grab().save(qEnvironmentVariable("STAFF_TELA"));
    }
}

// The "..." beside the address's and the birth's municipality open the picker on the state the
// professional has, the typing in its name box; the town chosen comes back to the register.
TEST_F(Profissionais, TheMunicipalityPickerOpensOnHisStateWithTheTypingInTheName)
{
    TFrmCadProfissionais w(*b.dm);
    w.show();
    QTest::mouseClick(w.BtnNovo, Qt::LeftButton);
    struct Caso {
        const char* botao;
        const char* campoUF;
        const char* campoCidade;
    };
    for (const Caso& c : {Caso{"ImgMunicipio", "CM_UF_FUN", "CM_CID_FUN"}, Caso{"ImgMunNasc", "CM_UF_NASC", "CM_CID_NASC"}}) {
        SCOPED_TRACE(c.botao);
        w.Profissional.DefineValor(s(c.campoUF), s("MG"));
        QString foco, uf;
        DigitaNoSeletorDeMunicipio(s("uberlandia"), &foco, &uf);
        QTest::mouseClick(w.findChild<QPushButton*>(s(c.botao)), Qt::LeftButton);
        EXPECT_EQ(uf, s("MG"));
        EXPECT_EQ(foco, s("EdtPesq"));
        EXPECT_EQ(w.Profissional.Texto(s(c.campoCidade)), s("Uberlândia"));
    }
}

// From the launcher as a new shop goes: "Profissionais" → "Cadastro", a new professional saved, a
// position made through the "..." beside "Cargo" and chosen, a salary row, a photo file, the
// dismissal, the sheet to a PDF; the dismissed one is gone from the picker. Nothing is put in by
// SQL: the windows write every row.
// From the launcher, a new shop's first professional typed with a CPF of wrong check digits, of
// one digit repeated or of ten digits: "Salvar" refuses each with the reason and stores nothing;
// the CPF typed right, he is saved.
TEST_F(Profissionais, FromTheLauncherAnInvalidCpfIsRefusedAndTheRightOneSaved)
{
    TFrmBotoes botoes(*b.dm, nullptr, true);
    QToolButton* cadastro = botoes.Botao(s("BtnCadfun"));
    ASSERT_NE(cadastro, nullptr);
    bool abriu = false;
    QuandoAbrir<TFrmCadProfissionais>([&](TFrmCadProfissionais* w) {
        abriu = true;
        w->BtnNovo->click();
        DigitaEm(AchaControle<QLineEdit>(w, "DbEdtNome"), s("Marcos Pereira"));
        DigitaEm(AchaControle<QLineEdit>(w, "DbEdtApelido"), s("marcao"));
        auto* cpf = AchaControle<QLineEdit>(w, "DbEdtCPF");
        ASSERT_NE(cpf, nullptr);
        // Letters are not taken by the box's mask at all: nothing is typed.
        DigitaEm(cpf, s("ABCDEFGHIJK"));
        EXPECT_EQ(QString(cpf->text()).remove(QLatin1Char('.')).remove(QLatin1Char('-')).trimmed(), QString());
        for (const char* errado : {"529.982.247-26", "111.111.111-11", "5299822472"}) {
            SCOPED_TRACE(errado);
            b.msg.ditas.clear();
            DigitaEm(cpf, s(errado));
            w->BtnSalvar->click();
            EXPECT_TRUE(b.msg.Textos().contains(s("O CPF informado está incorreto."))) << b.msg.Textos().join(s(" | ")).toStdString();
            EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_FUN")), 0);
        }
        b.msg.ditas.clear();
        DigitaEm(cpf, s("529.982.247-25"));
        w->BtnSalvar->click();
        EXPECT_EQ(w->Profissional.Codigo(), 1) << b.msg.Textos().join(s(" | ")).toStdString();
        w->close();
    });
    cadastro->click();
    ASSERT_TRUE(abriu);
    EXPECT_EQ(b.Valor(s("SELECT CM_CPF_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = 1")).toString(), s("52998224725"));
}

TEST_F(Profissionais, FromTheLauncherAProfessionalWithPositionSalaryPhotoAndDismissal)
{
    const QString foto = b.inst.Caminho(s("retrato.jpg"));
    ASSERT_TRUE(TCameraSimulada::ImagemTeste().save(foto, "JPG"));
    const QString pdf = b.inst.Caminho(s("Ficha_Profissional.pdf"));
    TFrmBotoes botoes(*b.dm, nullptr, true);
    QToolButton* cadastro = botoes.Botao(s("BtnCadfun"));
    ASSERT_NE(cadastro, nullptr);
    EXPECT_EQ(cadastro->text(), s("Cadastro"));
    bool abriu = false, fezCargo = false;
    QuandoAbrir<TFrmCadProfissionais>([&](TFrmCadProfissionais* w) {
        abriu = true;
        w->BtnNovo->click();
        DigitaEm(AchaControle<QLineEdit>(w, "DbEdtNome"), s("Marcos Pereira"));
        DigitaEm(AchaControle<QLineEdit>(w, "DbEdtApelido"), s("marcao"));
        w->BtnSalvar->click();
        ASSERT_EQ(w->Profissional.Codigo(), 1) << b.msg.Textos().join(s(" | ")).toStdString();

        // The contract tab: "..." beside "Cargo" makes the position, then it is chosen.
        w->PageControl->setCurrentIndex(2);
        QuandoAbrir<TFrmCadCargo>([&](TFrmCadCargo* cargos) {
            QuandoAbrir<TFrmNovoCargo>([&](TFrmNovoCargo* novo) {
                DigitaEm(novo->EdtDescricao, s("Mecanico"));
                DigitaEm(novo->EdtAdiant, s("40"));
                DigitaEm(novo->EdtVT, s("6"));
                DigitaEm(novo->EdtMes, s("5"));
                novo->BtnSalvar->click();
                fezCargo = !novo->isVisible();
                if (novo->isVisible())
                    novo->reject();
            });
            cargos->BtnNovo->click();
            EXPECT_EQ(cargos->GrdCargos->rowCount(), 1);
            cargos->reject();
        });
        w->cxButton1->click();
        ASSERT_TRUE(fezCargo) << b.msg.Textos().join(s(" | ")).toStdString();
        const int i = w->CmbCargo->findText(s("MECANICO"), Qt::MatchContains);
        ASSERT_GT(i, 0);
        w->CmbCargo->setCurrentIndex(i);
        emit w->CmbCargo->activated(i);
        w->BtnSalvar->click();
        ASSERT_FALSE(w->Profissional.Cadastro().Pendente()) << b.msg.Textos().join(s(" | ")).toStdString();

        // The salary tab: a row of 2.500,00 on today's date, with the position.
        w->PageControl->setCurrentIndex(3);
        w->BotoesLista.value(s("SalNovo"))->click();
        QAbstractItemModel* sal = w->Grades.value(s("Sal"))->model();
        ASSERT_EQ(sal->rowCount(), 1);
        ASSERT_TRUE(sal->setData(sal->index(0, 1), s("2.500,00"), Qt::EditRole));
        w->BotoesLista.value(s("SalSalvar"))->click();
        EXPECT_FALSE(w->Profissional.Salarios().Pendente()) << b.msg.Textos().join(s(" | ")).toStdString();

        // "Seus serviços" typed 5,00 in the commission grid: stored and logged from 0,00.
        w->PageControl->setCurrentIndex(4);
        QAbstractItemModel* com = w->DbGridVec->model();
        ASSERT_EQ(com->index(0, 1).data().toString(), s("Seus serviços"));
        ASSERT_TRUE(com->setData(com->index(0, 0), s("5,00"), Qt::EditRole));
        w->BtnSalvaCom->click();
        EXPECT_FALSE(w->Profissional.Comissoes().Pendente()) << b.msg.Textos().join(s(" | ")).toStdString();

        // The photo from a file.
        w->PageControl->setCurrentIndex(0);
        w->EscolheFoto = [&] { return foto; };
        w->PopFoto->findChild<QAction*>(s("FotoSelecionar"))->trigger();
        EXPECT_EQ(b.msg.Textos().value(b.msg.Textos().size() - 1), s("Foto selecionada com sucesso."));

        // The dismissal, then the sheet to a PDF.
        w->PageControl->setCurrentIndex(2);
        DigitaEm(AchaControle<QLineEdit>(w, "DbEdtAdmissao"), s("06012020")); // admitted before his dismissal
        DigitaEm(AchaControle<QLineEdit>(w, "DbEdtDemissao"), s("10042025"));
        w->BtnSalvar->click();
        EXPECT_FALSE(w->Profissional.Cadastro().Pendente()) << b.msg.Textos().join(s(" | ")).toStdString();
        w->PedeCaminhoPDF = [&](const QString&) { return pdf; };
        w->PopImprimir->findChild<QAction*>(s("PdfCadastro"))->trigger();
        w->reject();
    });
    cadastro->click();
    ASSERT_TRUE(abriu);

    EXPECT_EQ(b.Valor(s("SELECT CM_APL_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = 1")).toString(), s("MARCAO"));
    EXPECT_EQ(b.Valor(s("SELECT CM_DAT_DEM FROM TAB_CAD_FUN WHERE CM_COD_FUN = 1")).toDate(), QDate(2025, 4, 10));
    const QVariantMap cargo = LinhaBanco(*b.dm, s("SELECT CM_COD_CARGO, CM_DESCRICAO, CM_PERC_ADIANT, CM_PERC_VT, CM_MES_DISSIDIO "
                                                  "FROM TAB_CAD_CARGO"));
    EXPECT_EQ(cargo.value(s("CM_DESCRICAO")).toString(), s("MECANICO"));
    EXPECT_DOUBLE_EQ(cargo.value(s("CM_PERC_ADIANT")).toDouble(), 40);
    EXPECT_DOUBLE_EQ(cargo.value(s("CM_PERC_VT")).toDouble(), 6);
    EXPECT_EQ(cargo.value(s("CM_MES_DISSIDIO")).toInt(), 5);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CARGO FROM TAB_CAD_FUN WHERE CM_COD_FUN = 1")), cargo.value(s("CM_COD_CARGO")));
    const QVariantMap salario = LinhaBanco(*b.dm, s("SELECT CM_VALOR, CM_COD_CARGO, CM_DATA_INI FROM TAB_HIST_SAL WHERE CM_COD_FUN = 1"));
    EXPECT_DOUBLE_EQ(salario.value(s("CM_VALOR")).toDouble(), 2500);
    EXPECT_EQ(salario.value(s("CM_COD_CARGO")), cargo.value(s("CM_COD_CARGO")));
    EXPECT_EQ(salario.value(s("CM_DATA_INI")).toDate(), b.dm->DataServidor());
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_PER_COM FROM TAB_CAD_COM WHERE CM_COD_FUN = 1 AND CM_TIP_COM = 'SV'")).toDouble(), 5);
    const QString log = Sql::Primeiro(b.dm->DBLOG(), s("SELECT LIST(CM_DESCRICAO, '|') FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH "
                                                       "'ALTEROU COMISSAO'")).toString();
    EXPECT_TRUE(log.contains(s("De:0,00")) && log.endsWith(s("Para:5,00")) && !log.contains(QLatin1Char('|'))) << log.toStdString();
    EXPECT_TRUE(QFile::exists(Instalacao::Arquivo(TFotoProf::kPasta) + s("/1.jpg")));
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains(s("MARCOS PEREIRA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("MECANICO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("2.500,00"))) << texto.toStdString();
    TSelProf sel(*b.dm);
    EXPECT_TRUE(sel.Filtra(QString(), false).isEmpty());
}

// The login link: the drop-down offers the users above 0 as "login - name" and writes the chosen
// one's code; "Remover login correspondente" refuses without one, asks once, and on Yes stores -1.
TEST_F(Profissionais, TheLoginLinkIsChosenAndRemoved)
{
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (7, 'JOAO SILVA', 'JOAO')"));
    TFrmCadProfissionais w(*b.dm);
    TCadProfissionais& c = w.Profissional;
    ASSERT_EQ(novo(c, s("JOAO SILVA"), s("JOAO")), 1);
    const int i = w.CmbLogin->findData(7);
    ASSERT_GT(i, 0);
    EXPECT_EQ(w.CmbLogin->itemText(i), s("JOAO - JOAO SILVA"));
    for (const auto& item : c.Logins())
        EXPECT_GT(item.codigo.toInt(), 0) << item.texto.toStdString();
    w.CmbLogin->setCurrentIndex(i);
    emit w.CmbLogin->activated(i);
    ASSERT_TRUE(c.Grava());
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_SIS FROM TAB_CAD_FUN WHERE CM_COD_FUN = 1")).toInt(), 7);

    struct Caso {
        const char* nome;
        QList<bool> respostas;
        const char* dito;
        int guardado; // CM_COD_SIS afterwards
    };
    const Caso casos[] = {
        {"answered No", {false}, "Deseja remover o login correspondente, selecionado?", 7},
        {"answered Yes", {true}, "Deseja remover o login correspondente, selecionado?", -1},
        {"none left", {true}, "Não há login correspondente, selecionado, para ser removido.", -1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.msg.ditas.clear();
        b.msg.respostas = k.respostas;
        w.BtnRemoveLogin->click();
        EXPECT_EQ(b.msg.Textos(), QStringList{s(k.dito)});
        EXPECT_EQ(b.Valor(s("SELECT CM_COD_SIS FROM TAB_CAD_FUN WHERE CM_COD_FUN = 1")).toInt(), k.guardado);
        EXPECT_FALSE(c.Cadastro().Pendente());
    }
}

// A salary row whose position was deleted afterwards is still listed, its "Cargo" empty, and it
// is still the salary the sheet prints: the grid shows what pay reads.
TEST_F(Profissionais, ASalaryRowOfADeletedPositionStaysListed)
{
    TCadCargo cargos(*b.dm);
    for (const char* nome : {"Antigo", "Novo"}) {
        cargos.AbreCargo(-1);
        cargos.Cadastro().DefineValor(s("CM_DESCRICAO"), s(nome));
        ASSERT_TRUE(cargos.Salva());
    }
    const int antigo = b.Valor(s("SELECT CM_COD_CARGO FROM TAB_CAD_CARGO WHERE CM_DESCRICAO = 'ANTIGO'")).toInt();
    const int atual = b.Valor(s("SELECT CM_COD_CARGO FROM TAB_CAD_CARGO WHERE CM_DESCRICAO = 'NOVO'")).toInt();
    {
        TCadProfissionais c(*b.dm);
        c.AbreRegistro();
        ASSERT_EQ(novo(c, s("LUCAS"), s("LUCAS")), 1);
        c.DefineValor(s("CM_COD_CARGO"), antigo);
        ASSERT_TRUE(c.Grava());
        ASSERT_TRUE(c.NovoRegistro(c.Salarios()));
        c.Salarios().DefineValor(s("CM_VALOR"), 3210.5);
        ASSERT_TRUE(c.Salarios().Salva());
        c.DefineValor(s("CM_COD_CARGO"), atual);
        ASSERT_TRUE(c.Grava());
    }
    cargos.Cadastro().Abre();
    ASSERT_TRUE(cargos.Cadastro().Posiciona(0));
    ASSERT_EQ(cargos.Cadastro().Chave(), antigo);
    b.msg.respostas = {true};
    ASSERT_TRUE(cargos.Exclui()) << b.msg.Textos().join(s(" | ")).toStdString();

    TFrmCadProfissionais w(*b.dm);
    ASSERT_EQ(w.Profissional.Codigo(), 1);
    QAbstractItemModel* sal = w.Grades.value(s("Sal"))->model();
    ASSERT_EQ(sal->rowCount(), 1);
    int colCargo = -1;
    for (int i = 0; i < sal->columnCount(); ++i)
        if (sal->headerData(i, Qt::Horizontal).toString() == s("Cargo"))
            colCargo = i;
    ASSERT_GE(colCargo, 0) << "the salary grid has no \"Cargo\"";
    EXPECT_TRUE(w.Profissional.CargoDoSalario(0).isEmpty());
    TFrmDMImpListaFun dm(*b.dm);
    dm.bCadastro = true;
    dm.iCodFun = 1;
    const QString pdf = b.inst.Caminho(s("Ficha.pdf"));
    ASSERT_TRUE(dm.GerarPDF(pdf)) << dm.Erro().toStdString();
    EXPECT_TRUE(TextoPdf(pdf).contains(s("3.210,50")));
}

// "Salvar em *.PDF" of the sheet over a file already there: the replacement is asked once, by the
// report, never by the file dialog as well; No keeps the old file.
TEST_F(Profissionais, ReplacingAPdfIsAskedOnce)
{
    TFrmCadProfissionais w(*b.dm);
    ASSERT_EQ(novo(w.Profissional, s("PEDRO"), s("PEDRO")), 1);
    const QString pdf = b.inst.Caminho(s("Ficha_Pedro.pdf"));
    int caixas = 0; // questions asked by a box of the dialog itself
    QTimer responde;
    responde.setInterval(10);
    QObject::connect(&responde, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<QFileDialog*>(m)) {
            if (auto* nome = d->findChild<QLineEdit*>(s("fileNameEdit")))
                nome->setText(pdf);
            static_cast<QDialog*>(d)->accept();
        } else if (auto* caixa = qobject_cast<QMessageBox*>(m)) {
            ++caixas;
            if (QAbstractButton* sim = caixa->button(QMessageBox::Yes))
                sim->click();
            else
                caixa->accept();
        }
    });
    responde.start();
    const char* const kSubstituir = "Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?";
    struct Caso {
        const char* nome;
        bool bSim;
        bool bSubstituido;
    };
    const Caso casos[] = {{"No keeps the old file", false, false}, {"Yes replaces it", true, true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.inst.Escreve(s("Ficha_Pedro.pdf"), "antigo");
        caixas = 0;
        b.msg.ditas.clear();
        b.msg.respostas = {k.bSim};
        w.PopImprimir->findChild<QAction*>(s("PdfCadastro"))->trigger();
        EXPECT_EQ(caixas, 0);
        EXPECT_EQ(b.msg.Textos().count(s(kSubstituir)), 1) << b.msg.Textos().join(s(" | ")).toStdString();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll() != QByteArray("antigo"), k.bSubstituido);
    }
    responde.stop();
}

// A photo that cannot be had leaves the old one as it was, with its own notice: a file that is
// no picture, and a picture whose place cannot be written (a folder stands where 1.jpg goes).
TEST_F(Profissionais, AFailedPhotoKeepsTheOldOne)
{
    TCadProfissionais c(*b.dm);
    c.AbreRegistro();
    ASSERT_EQ(novo(c, s("FOTO"), s("FOTO")), 1);
    const QString pasta = Instalacao::Arquivo(TFotoProf::kPasta);
    ASSERT_TRUE(QDir().mkpath(pasta + s("/1.jpg/ocupado")));
    QImage antiga(40, 50, QImage::Format_RGB32);
    antiga.fill(Qt::blue);
    ASSERT_TRUE(antiga.save(pasta + s("/1.bmp"), "BMP"));
    QFile velha(pasta + s("/1.bmp"));
    ASSERT_TRUE(velha.open(QIODevice::ReadOnly));
    const QByteArray bytesAntigos = velha.readAll();
    velha.close();
    b.inst.Escreve(s("lixo.jpg"), "isto nao e uma foto");
    ASSERT_TRUE(TCameraSimulada::ImagemTeste().save(b.inst.Caminho(s("nova.jpg")), "JPG"));
    struct Caso {
        const char* arquivo;
        const char* aviso;
    };
    const Caso casos[] = {
        {"lixo.jpg", "O arquivo selecionado não é uma imagem válida (BMP ou JPG). A foto atual foi mantida."},
        {"nova.jpg", "Não foi possível selecionar a foto. Tente novamente."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.arquivo);
        TFotoProf f(*b.dm, 1, true);
        const QString escolhido = b.inst.Caminho(s(k.arquivo));
        f.EscolheArquivo = [&] { return escolhido; };
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_FALSE(f.SelecionaFoto());
        EXPECT_EQ(b.msg.Textos().value(b.msg.Textos().size() - 1), s(k.aviso));
        EXPECT_TRUE(f.Arquivo().endsWith(s("1.bmp")));
        QFile atual(pasta + s("/1.bmp"));
        ASSERT_TRUE(atual.open(QIODevice::ReadOnly));
        EXPECT_EQ(atual.readAll(), bytesAntigos);
    }
    // No scratch file is left behind.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{s("1.bmp")});
}

// The register's tables on a fresh database: the reference rows the tabs offer, a primary key on
// every table the register owns, and a key drawn past a code already stored by plain SQL.
TEST(ProfissionaisEsquema, ReferenceRowsKeysAndGenerators)
{
    TTesteBanco b;
    EXPECT_EQ(b.Valor(s("SELECT COUNT(DISTINCT CM_COD_DEFIC) FROM TAB_DEFICIENCIAS")).toInt(), 5);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_DEFICIENCIAS WHERE TRIM(COALESCE(CM_DESCRICAO, '')) = ''")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(DISTINCT CM_COD_CATEG) FROM TAB_CATEG_FUN")).toInt(), 34);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(DISTINCT CM_COD_ESOCIAL) FROM TAB_CATEG_FUN")).toInt(), 34);
    for (const char* tabela : {"TAB_CAD_FUN", "TAB_CAD_COM", "TAB_CAD_DEPTO", "TAB_CAD_CARGO", "TAB_DOC_FUN", "TAB_DEPENDENTES",
                               "TAB_FERIAS_AFAST", "TAB_AGEND_FERIAS", "TAB_HIST_SAL", "TAB_CTR_DEFICIENCIAS", "TAB_DEFICIENCIAS",
                               "TAB_CATEG_FUN", "TAB_LAN_PGT_FUN", "TAB_CTR_BNF_FUN"})
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = ? "
                            "AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                          {QString::fromLatin1(tabela)})
                      .toInt(),
                  1)
            << tabela;
    // A position stored outside the register: the next one is past it.
    b.Sql(s("INSERT INTO TAB_CAD_CARGO (CM_COD_CARGO, CM_DESCRICAO) VALUES (7, 'ANTIGO')"));
    TCadCargo cargos(*b.dm);
    cargos.AbreCargo(-1);
    cargos.Cadastro().DefineValor(s("CM_DESCRICAO"), s("Funilaria"));
    ASSERT_TRUE(cargos.Salva()) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CARGO FROM TAB_CAD_CARGO WHERE CM_DESCRICAO = 'FUNILARIA'")).toInt(), 8);
}

// The professional's own CPF and his dates: each bad one refused with its notice and nothing
// stored; the good ones saved as digits.
TEST_F(Profissionais, HisOwnCpfAndDatesAreCheckedBeforeSaving)
{
    const QDate hoje = b.dm->DataServidor();
    const struct {
        const char* nome;
        const char* cpf;
        QDate nasc, adm, dem;
        const char* aviso; // null: saved
    } casos[] = {
        {"valid, punctuated", "529.982.247-25", {}, {}, {}, nullptr},
        {"valid, digits", "11144477735", {}, {}, {}, nullptr},
        {"empty", "", {}, {}, {}, nullptr},
        {"wrong check digits", "529.982.247-26", {}, {}, {}, "O CPF informado está incorreto."},
        {"zeros", "000.000.000-00", {}, {}, {}, "O CPF informado está incorreto."},
        {"ones", "111.111.111-11", {}, {}, {}, "O CPF informado está incorreto."},
        {"ten digits", "5299822472", {}, {}, {}, "O CPF informado está incorreto."},
        {"letters", "ABC.DEF.GHI-JK", {}, {}, {}, "O CPF informado está incorreto."},
        {"digits and letters", "529.982.247-25X", {}, {}, {}, "O CPF informado está incorreto."},
        {"long", "529.982.247-2552998224725", {}, {}, {}, "O CPF informado está incorreto."},
        {"born tomorrow", "", hoje.addDays(1), {}, {}, "A data de nascimento informada está incorreta."},
        {"born in 1800", "", QDate(1800, 1, 1), {}, {}, "A data de nascimento informada está incorreta."},
        {"admitted in 2999", "", QDate(1990, 5, 1), QDate(2999, 1, 1), {}, "A data de admissão informada está incorreta."},
        {"admitted before birth", "", QDate(1990, 5, 1), QDate(1980, 1, 1), {}, "A data de admissão informada está incorreta."},
        {"dismissed before admission", "", QDate(1990, 5, 1), QDate(2020, 3, 1), QDate(2020, 2, 1),
         "A data de demissão não pode ser anterior à data de admissão nem estar tão à frente."},
        {"dismissed after admission", "", QDate(1990, 5, 1), QDate(2020, 3, 1), QDate(2021, 2, 1), nullptr},
    };
    int i = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        TCadProfissionais c(*b.dm);
        b.msg.ditas.clear();
        c.Novo();
        const QString apelido = s("PROF%1").arg(++i);
        c.DefineValor(s("CM_NOM_FUN"), apelido);
        c.DefineValor(s("CM_APL_FUN"), apelido);
        c.DefineValor(s("CM_CPF_FUN"), s(k.cpf));
        if (k.nasc.isValid())
            c.DefineValor(s("CM_NAS_FUN"), k.nasc);
        if (k.adm.isValid())
            c.DefineValor(s("CM_DAT_ADM"), k.adm);
        if (k.dem.isValid())
            c.DefineValor(s("CM_DAT_DEM"), k.dem);
        const bool ok = c.Grava();
        if (k.aviso) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(b.msg.Textos().value(0), s(k.aviso));
            EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_FUN WHERE CM_APL_FUN = ?"), {apelido}), 0);
        } else {
            ASSERT_TRUE(ok) << b.msg.Textos().join(s(" | ")).toStdString();
            const QString cpf = b.Valor(s("SELECT CM_CPF_FUN FROM TAB_CAD_FUN WHERE CM_APL_FUN = ?"), {apelido}).toString();
            EXPECT_EQ(cpf, QString(s(k.cpf)).remove(QLatin1Char('.')).remove(QLatin1Char('-')));
        }
    }
}
