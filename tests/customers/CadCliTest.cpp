// The customer record: defaults of a new customer, the start of an edit, the checks before a save
// in their order with their messages, the key, the change log TAB_0175, the hand-back to the main
// module, the navigation by code and the quick searches, against a real database.
#include "customers/CadCli.h"
#include "database/Colunas.h"
#include "database/SchemaRunner.h"
#include "database/UnitOfWork.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAbstractItemModel>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <limits>
#include <QSqlError>

namespace {

// The notices of the two rules that refuse a repeated customer.
const QString kNomeDocCadCli = s("Esse nome de CLIENTE com esse CNPJ/CPF já foi utilizado.\rO programa não permite salvar dois "
                          "nomes idênticos com CNPJ/CPF repetidos; altere o CNPJ/CPF para cadastrar um nome de CLIENTE repetido.");
const QString kSoDocCadCli = s("Esse CNPJ/CPF já está sendo utilizado por outro cliente cadastrado.");

class CadCli : public ::testing::Test {
protected:
    TTesteBanco b;
    TCadCli cad{*b.dm};

    void config(const char* coluna, const char* valor)
    {
        b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET %1 = '%2'").arg(QString::fromLatin1(coluna), QString::fromLatin1(valor)));
    }
    void cliente(int codigo, const QString& nome, const QString& doc = {}, const char* pessoa = "F", const char* ativo = "True")
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA, CM_ATI_VO) "
                                 "VALUES (:C, :N, :D, :P, :A)"));
        q.bindValue(QStringLiteral(":C"), codigo);
        q.bindValue(QStringLiteral(":N"), nome);
        q.bindValue(QStringLiteral(":D"), doc.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(doc));
        q.bindValue(QStringLiteral(":P"), QString::fromLatin1(pessoa));
        q.bindValue(QStringLiteral(":A"), QString::fromLatin1(ativo));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void veiculo(int ctr, int cli, const char* placa)
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC) VALUES (%1, %2, '%3')")
                  .arg(ctr).arg(cli).arg(QString::fromLatin1(placa)));
    }
    int conta(const QString& sql) { return b.Valor(sql).toInt(); }
    QStringList avisos() const
    {
        QStringList r;
        for (const auto& d : b.msg.ditas)
            if (d.tipo == TTipoMensagem::Aviso)
                r << d.texto;
        return r;
    }
    bool novo(const QString& nome, const QString& doc = {})
    {
        EXPECT_TRUE(cad.Insere());
        cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), nome);
        cad.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), doc);
        return cad.Salva();
    }
};

TEST(CadCliDocumentos, DigitosVerificadores)
{
    const struct {
        const char* doc;
        bool cpf;
        bool valido;
    } casos[] = {
        {"52998224725", true, true},     {"11144477735", true, true},   {"11111111111", true, false},
        {"00000000000", true, false},    {"52998224724", true, false},  {"5299822472", true, false},
        {"5299822472A", true, false},    {" 52998224725 ", true, true}, {"529.982.247-25", true, false},
        {"11222333000181", false, true}, {"00000000000000", false, false}, {"11222333000180", false, false},
        {"1122233300018", false, false}, {"11.222.333/0001-81", false, false}, {"1122233300018X", false, false},
        // The alphanumeric CNPJ (its digits worked by hand in the core's text tests).
        {"12ABC34501DE35", false, true}, {"12ABC34501DE36", false, false}, {"12abc34501de35", false, false},
    };
    for (const auto& c : casos) {
        const QString doc = QString::fromLatin1(c.doc);
        EXPECT_EQ(c.cpf ? TCadCli::ValidaCPF(doc) : TCadCli::ValidaCNPJ(doc), c.valido) << c.doc;
    }
}

TEST_F(CadCli, NovoClienteTemOsPadroesEOQueAVerificacaoDigitou)
{
    cad.sPessoa = QStringLiteral("F");
    ASSERT_TRUE(cad.Insere(QStringLiteral("maria da silva"), QStringLiteral("  ")));
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_PES_SOA")), QStringLiteral("F"));
    // A person buys as a consumer, not an ICMS payer nor one exempt from the IE.
    EXPECT_EQ(cad.Valor(QStringLiteral("CM_IND_IE")).toInt(), 9);
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_RAZ_SOC")), QStringLiteral("MARIA DA SILVA"));
    EXPECT_TRUE(cad.Valor(QStringLiteral("CM_CNPJ_CLI")).isNull());
    ASSERT_TRUE(cad.Salva());
    const int codigo = cad.Codigo();
    EXPECT_GT(codigo, 1);
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CM_ATI_VO, CM_COD_PAIS, CM_ISE_NTO, CM_LIM_CSG, CM_CRE_DIT, CM_BLOQ_SALDO, CM_DAT_CAD "
                                      "FROM TAB_CAD_CLI WHERE CM_COD_CLI = %1").arg(codigo)) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("True"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("01058"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("N"));
    EXPECT_EQ(q.value(3).toDouble(), 0.0);
    EXPECT_EQ(q.value(4).toDouble(), 0.0);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("S"));
    EXPECT_EQ(q.value(6).toDate(), b.dm->DataServidor());
    // The saved kind is the one the next new customer takes; a company is a ICMS payer.
    EXPECT_EQ(cad.sPessoa, QStringLiteral("F"));
    cad.sPessoa = QStringLiteral("J");
    ASSERT_TRUE(cad.Insere());
    EXPECT_TRUE(cad.Valor(QStringLiteral("CM_RAZ_SOC")).isNull()); // the check's name served once
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_PES_SOA")), QStringLiteral("J"));
    EXPECT_EQ(cad.Valor(QStringLiteral("CM_IND_IE")).toInt(), 1);
}

TEST_F(CadCli, ClienteBalcaoNuncaEntraEmEdicao)
{
    for (const bool sim : {false, true}) {
        b.msg.ditas.clear();
        b.msg.respostas = {sim};
        ASSERT_TRUE(cad.Abre(1));
        EXPECT_FALSE(cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("OUTRO")));
        EXPECT_TRUE(cad.Navegando());
        EXPECT_EQ(cad.bNovoCli, sim);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(s("Não é possivel alterar os dados do cliente BALCÃO")));
        EXPECT_EQ(b.msg.ditas[0].titulo, QStringLiteral("Pergunta"));
    }
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = 1")).toString(), s("BALCÃO"));
}

// A customer another station removed while it was being edited: the save says so and keeps the
// typed change pending, instead of an update of nothing told saved.
TEST_F(CadCli, ClienteExcluidoEmOutraEstacaoNaoESalvo)
{
    cliente(5, QStringLiteral("JOSE"));
    ASSERT_TRUE(cad.Abre(5));
    ASSERT_TRUE(cad.DefineCampo(QStringLiteral("CM_FAN_TAS"), QStringLiteral("ZE")));
    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_CLI WHERE CM_COD_CLI = 5"));
    b.msg.ditas.clear();
    EXPECT_FALSE(cad.Salva());
    EXPECT_TRUE(b.msg.Textos().contains(s("Esse cliente foi excluído em outra estação. Nada foi salvo."))) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(cad.Navegando());
}

TEST_F(CadCli, ClienteInativoPerguntaAntesDeEditar)
{
    cliente(5, QStringLiteral("JOSE"), {}, "F", "False");
    ASSERT_TRUE(cad.Abre(5));
    b.msg.respostas = {false};
    EXPECT_FALSE(cad.DefineCampo(QStringLiteral("CM_FAN_TAS"), QStringLiteral("ZE")));
    EXPECT_TRUE(cad.Navegando());
    b.msg.respostas = {true};
    EXPECT_TRUE(cad.DefineCampo(QStringLiteral("CM_FAN_TAS"), QStringLiteral("ZE")));
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_ATI_VO")), QStringLiteral("True"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_ATI_VO FROM TAB_CAD_CLI WHERE CM_COD_CLI = 5")).toString(), QStringLiteral("True"));
    EXPECT_EQ(b.msg.ditas.size(), 2);
}

TEST_F(CadCli, CaixaInativoRecusadaNaoImpedeAtivacaoSeguinte)
{
    // A click on "Cliente Inativo" answered No, then an edit of another field answered Yes: the
    // customer is made active by that edit.
    cliente(6, QStringLiteral("ANA"), {}, "F", "False");
    ASSERT_TRUE(cad.Abre(6));
    cad.bchkbox = true;
    b.msg.respostas = {false, true};
    EXPECT_FALSE(cad.DefineCampo(QStringLiteral("CM_ATI_VO"), QStringLiteral("True")));
    ASSERT_TRUE(cad.DefineCampo(QStringLiteral("CM_FAN_TAS"), QStringLiteral("A")));
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_ATI_VO")), QStringLiteral("True"));
}

TEST_F(CadCli, Duplicados)
{
    const struct {
        const char* caso;
        bool pedeCpf;
        int edita; // 0: a new customer; otherwise the customer changed
        const char* nome;
        const char* doc;
        const char* aviso; // nullptr: saved
    } casos[] = {
        {"mesmo nome, ambos sem documento", false, 0, "ANA", "", "nome"},
        {"mesmo nome, outro documento", false, 0, "ANA", "11144477735", nullptr},
        {"outro nome, mesmo documento", false, 0, "PEDRO", "52998224725", nullptr},
        {"mesmo nome e documento", false, 0, "BIA", "52998224725", "nome"},
        {"exigido: documento repetido", true, 0, "PEDRO", "52998224725", "doc"},
        {"exigido: documento novo", true, 0, "PEDRO", "11144477735", nullptr},
        {"exigido: edição sem mudança", true, 11, "BIA", "52998224725", nullptr},
        {"exigido: edição com o documento de outro", true, 11, "BIA", "39053344705", "doc"},
        {"edição: nome e documento de outro", false, 11, "CARLA", "39053344705", "nome"},
        {"edição: o próprio nome", false, 11, "BIA", "52998224725", nullptr},
    };
    for (const auto& c : casos) {
        TTesteBanco banco;
        TCadCli cc(*banco.dm);
        banco.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_PED_CPF = '%1'").arg(c.pedeCpf ? 'S' : 'N'));
        banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_PES_SOA, CM_ATI_VO) VALUES (10, 'ANA', 'F', 'True')"));
        banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA, CM_ATI_VO) "
                                 "VALUES (11, 'BIA', '52998224725', 'F', 'True')"));
        banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA, CM_ATI_VO) "
                                 "VALUES (12, 'CARLA', '39053344705', 'F', 'True')"));
        if (c.edita) {
            ASSERT_TRUE(cc.Abre(c.edita));
            ASSERT_TRUE(cc.Edita());
        } else {
            cc.sPessoa = QStringLiteral("F");
            ASSERT_TRUE(cc.Insere());
        }
        cc.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QString::fromUtf8(c.nome));
        cc.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QString::fromLatin1(c.doc));
        const int antes = banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI")).toInt();
        const bool salvou = cc.Salva();
        EXPECT_EQ(salvou, c.aviso == nullptr) << c.caso;
        if (c.aviso) {
            ASSERT_FALSE(banco.msg.ditas.isEmpty()) << c.caso;
            EXPECT_EQ(banco.msg.ditas.last().texto, QString::fromLatin1(c.aviso) == QLatin1String("nome") ? kNomeDocCadCli : kSoDocCadCli) << c.caso;
            EXPECT_FALSE(cc.Navegando()) << c.caso;
        }
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI")).toInt(), antes + (salvou && !c.edita ? 1 : 0)) << c.caso;
    }
}

TEST_F(CadCli, ChecagensAntesDeSalvarNaOrdem)
{
    config("CM_VAL_MKT", "S");
    config("CM_PED_CPF", "S");
    cad.sPessoa = QStringLiteral("J");
    ASSERT_TRUE(cad.Insere());
    EXPECT_FALSE(cad.Salva());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Campo \"CLIENTE\" deve estar preenchido!"));
    EXPECT_EQ(cad.sCampoFoco, QStringLiteral("CM_RAZ_SOC"));
    cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("oficina x"));
    cad.DefineCampo(QStringLiteral("CM_COD_MKT"), -1);
    EXPECT_FALSE(cad.Salva());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Campo \"COMO NOS CONHECEU\" deve estar preenchido!"));
    EXPECT_EQ(cad.sAbaFoco, QStringLiteral("Marketing"));
    cad.DefineCampo(QStringLiteral("CM_COD_MKT"), 3);
    EXPECT_FALSE(cad.Salva());
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("O CNPJ/CPF do cliente deve ser preenchido.")));
    cad.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("52998224725")); // a CPF for a company
    EXPECT_FALSE(cad.Salva());
    EXPECT_EQ(b.msg.ditas.last().texto, s("CNPJ digitado não é válido."));
    cad.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("00000000000000")); // zeros are no CNPJ
    EXPECT_FALSE(cad.Salva());
    EXPECT_EQ(b.msg.ditas.last().texto, s("CNPJ digitado não é válido."));
    cad.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("11222333000181"));
    cad.DefineCampo(QStringLiteral("CM_UF_CLI"), QStringLiteral("EX"));
    cad.DefineCampo(QStringLiteral("CM_CID_CLI"), QStringLiteral("Lisboa"));
    cad.DefineCampo(QStringLiteral("CM_TIP_END"), QStringLiteral("R"));
    cad.DefineCampo(QStringLiteral("CM_LGR_DRO"), QStringLiteral("das flores"));
    cad.DefineCampo(QStringLiteral("CM_TEL1_CLI"), QStringLiteral("11 3456 7890"));
    cad.DefineCampo(QStringLiteral("CM_TC1_CLI"), QStringLiteral("11987654321"));
    ASSERT_TRUE(cad.Salva()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    for (const auto& d : b.msg.ditas)
        EXPECT_EQ(d.titulo, QStringLiteral("Aviso"));
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CM_RAZ_SOC, CM_CID_CLI, CM_END_CLI, CM_TEL1_CLI, CM_TC1_CLI FROM TAB_CAD_CLI "
                                      "WHERE CM_COD_CLI = %1").arg(cad.Codigo())) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("OFICINA X"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("EXTERIOR"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("R DAS FLORES"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("(11) 3456-7890"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("(11) 98765-4321"));
}

TEST_F(CadCli, ChaveSoPositiva)
{
    // A table holding only a reserved row -1, its generator's next key 0: refused, nothing stored.
    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_CLI"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (-1, 'RESERVADO')"));
    b.Sql(QStringLiteral("SET GENERATOR GC_TAB_CAD_CLI TO -1"));
    EXPECT_FALSE(novo(QStringLiteral("NOVO")));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Não foi possível salvar o registro. Tente novamente"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI")), 1);
    EXPECT_FALSE(cad.Navegando());
}

TEST_F(CadCli, ClientesNovosTomamUmNumeroCadaUm)
{
    // The check before the post only looks at the next key: each saved customer takes one number.
    cad.sPessoa = QStringLiteral("F");
    ASSERT_TRUE(novo(QStringLiteral("PRIMEIRO"))) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    const int primeiro = cad.Codigo();
    ASSERT_TRUE(novo(QStringLiteral("SEGUNDO"))) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cad.Codigo(), primeiro + 1);
}

TEST_F(CadCli, ChaveTomadaPorOutraEstacaoNaoPerdeOCadastro)
{
    // This station's transaction still sees 7 as the highest code when another station stores 8.
    cliente(7, QStringLiteral("A"));
    TMensagensRoteiro msg2;
    TDMPrincipal outra(msg2);
    outra.AtualizaDatabase();
    ASSERT_FALSE(outra.bProblemas);
    TUnitOfWork unidade(b.dm->DBAUTO());
    EXPECT_EQ(conta(QStringLiteral("SELECT MAX(CM_COD_CLI) FROM TAB_CAD_CLI")), 7);
    QSqlQuery q(outra.DBAUTO());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (8, 'OUTRA')")));
    cad.sPessoa = QStringLiteral("F");
    ASSERT_TRUE(cad.Insere());
    cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("B"));
    ASSERT_TRUE(cad.Salva()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cad.Codigo(), 9);
    unidade.Confirma();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = 8")).toString(), QStringLiteral("OUTRA"));
}

TEST_F(CadCli, InativacaoBarradaPorPendenciaSalvaORestoEMantemAtivo)
{
    config("CM_CLI_OK_INATIV", "S");
    cliente(20, QStringLiteral("DEVEDOR"));
    b.Sql(QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_VAL_PGT, CM_BAX_PGT) VALUES (1, 20, 10, 'N')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_VAL_PGT, CM_BAX_PGT) VALUES (2, 20, 10, 'S')"));
    ASSERT_TRUE(cad.Abre(20));
    cad.DefineCampo(QStringLiteral("CM_ATI_VO"), QStringLiteral("False"));
    cad.DefineCampo(QStringLiteral("CM_FAN_TAS"), QStringLiteral("DEV"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Esse cliente possui pendências.")));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_ATI_VO || CM_FAN_TAS FROM TAB_CAD_CLI WHERE CM_COD_CLI = 20")).toString(),
              QStringLiteral("TrueDEV"));
    // Paid in full, the customer may go.
    b.Sql(QStringLiteral("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'S'"));
    cad.DefineCampo(QStringLiteral("CM_ATI_VO"), QStringLiteral("False"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_ATI_VO FROM TAB_CAD_CLI WHERE CM_COD_CLI = 20")).toString(), QStringLiteral("False"));
}

TEST_F(CadCli, RegistroDeAlteracoes0175)
{
    // Insert: no rows.
    cad.sPessoa = QStringLiteral("J");
    ASSERT_TRUE(cad.Insere());
    cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("AUTO PECAS"));
    cad.DefineCampo(QStringLiteral("CM_BAI_CLI"), QStringLiteral("CENTRO"));
    cad.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("11222333000181"));
    ASSERT_TRUE(cad.Salva());
    const int codigo = cad.Codigo();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_0175")), 0);
    // Name and district of a company in one save: "03" and "13" with the old values.
    cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("AUTO PECAS LTDA"));
    cad.DefineCampo(QStringLiteral("CM_BAI_CLI"), QStringLiteral("VILA NOVA"));
    cad.DefineCampo(QStringLiteral("CM_COD_MUN"), QStringLiteral("3550308")); // from blank: not logged
    ASSERT_TRUE(cad.Salva());
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CM_NUM_CAMPO, CM_ANTES, CM_TIPO, CM_COD_PK, CM_DATA FROM TAB_0175 ORDER BY CM_COD_0175")));
    QStringList linhas;
    while (q.next()) {
        linhas << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("CLI"));
        EXPECT_EQ(q.value(3).toInt(), codigo);
        EXPECT_EQ(q.value(4).toDate(), b.dm->DataServidor());
    }
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("03=AUTO PECAS"), QStringLiteral("13=CENTRO")}));
    // The document of a company is "05", of a person "06"; a municipality change from a code is "08".
    cad.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("00000000000000"));
    cad.DefineCampo(QStringLiteral("CM_COD_MUN"), QStringLiteral("3304557"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_0175 WHERE CM_NUM_CAMPO = '05' AND CM_ANTES = '11222333000181'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_0175 WHERE CM_NUM_CAMPO = '08' AND CM_ANTES = '3550308'")), 1);
    cliente(30, QStringLiteral("PESSOA"), QStringLiteral("52998224725"), "F");
    ASSERT_TRUE(cad.Abre(30));
    cad.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("11144477735"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_0175 WHERE CM_NUM_CAMPO = '06' AND CM_COD_PK = 30")), 1);
}

TEST_F(CadCli, DevolucaoAoModuloPrincipal)
{
    cliente(40, QStringLiteral("COM CARRO"));
    cliente(41, QStringLiteral("INATIVO"), {}, "F", "False");
    TCadCli::TVeiculoAtual carro{77, QStringLiteral("GOL"), QStringLiteral("ABC1234"), 1};
    cad.VeiculoAtual = [&] { return carro; };
    ASSERT_TRUE(cad.Abre(40));
    cad.Devolve(true);
    EXPECT_EQ(b.dm->ClienteAtual.iCodCli, 40);
    EXPECT_EQ(b.dm->ClienteAtual.iCodCtr, 77);
    EXPECT_EQ(b.dm->ClienteAtual.sNome, QStringLiteral("COM CARRO"));
    EXPECT_EQ(cad.Devolvido.iCodCli, 40);
    EXPECT_EQ(cad.Devolvido.iCodCtr, 77);
    EXPECT_EQ(cad.Devolvido.sNome, QStringLiteral("COM CARRO"));
    ASSERT_TRUE(cad.Abre(41));
    cad.Devolve(true, true);
    EXPECT_EQ(b.dm->ClienteAtual.iCodCli, -1);
    EXPECT_EQ(b.dm->ClienteAtual.iCodCtr, -1);
    EXPECT_EQ(b.dm->ClienteAtual.sNome, QStringLiteral("COM CARRO"));
    EXPECT_EQ(cad.Devolvido.iCodCli, -1);
    carro = {};
    ASSERT_TRUE(cad.Abre(40));
    cad.Devolve(false);
    EXPECT_EQ(b.dm->ClienteAtual.iCodCli, 40);
    EXPECT_EQ(b.dm->ClienteAtual.iCodCtr, 0);
    cad.Devolve(true, true); // closing on an active customer without vehicles
    EXPECT_EQ(b.dm->ClienteAtual.iCodCli, -1);
    EXPECT_EQ(b.dm->ClienteAtual.iCodCtr, -1);
    EXPECT_EQ(cad.Devolvido.iCodCli, -1);
    cad.Abre(999); // no customer shown: nothing handed back
    b.dm->ClienteAtual.iCodCli = 5;
    cad.Devolve(true, true);
    EXPECT_EQ(b.dm->ClienteAtual.iCodCli, 5);
}

TEST_F(CadCli, NavegacaoPorCodigo)
{
    cliente(2, QStringLiteral("DOIS"));
    cliente(4, QStringLiteral("QUATRO"));
    cad.AbreEm(-1);
    EXPECT_EQ(cad.Codigo(), 4);
    EXPECT_FALSE(cad.Botoes.bProximo);
    EXPECT_FALSE(cad.Botoes.bUltimo);
    EXPECT_TRUE(cad.Botoes.bAnterior);
    cad.Proximo(); // on the highest code: stays, Próximo and Último off
    EXPECT_EQ(cad.Codigo(), 4);
    EXPECT_FALSE(cad.Botoes.bProximo);
    cad.Anterior(); // code 3 was deleted: an empty window, no error
    EXPECT_FALSE(cad.TemCliente());
    EXPECT_EQ(cad.CodigoAberto(), 3);
    cad.Anterior();
    EXPECT_EQ(cad.Codigo(), 2);
    cad.Anterior();
    EXPECT_EQ(cad.Codigo(), 1);
    EXPECT_FALSE(cad.Botoes.bAnterior);
    EXPECT_FALSE(cad.Botoes.bPrimeiro);
    EXPECT_TRUE(cad.Botoes.bProximo);
    cad.Anterior(); // on code 1 only the buttons change
    EXPECT_EQ(cad.Codigo(), 1);
    cad.Ultimo();
    EXPECT_EQ(cad.Codigo(), 4);
    cad.Proximo();
    cliente(5, QStringLiteral("OUTRA ESTACAO"));
    cad.AtualizarRede();
    EXPECT_TRUE(cad.Botoes.bProximo);
    cad.Proximo();
    EXPECT_EQ(cad.Codigo(), 5);
    cad.AbreEm(2);
    EXPECT_EQ(cad.Codigo(), 2);
}

TEST_F(CadCli, BuscaRapida)
{
    cliente(50, QStringLiteral("JOAO SOUZA"));
    cliente(51, QStringLiteral("JOAO 100% PINTURA"));
    cliente(52, QStringLiteral("O'BRIEN"));
    veiculo(1, 52, "XYZ9A88");
    veiculo(2, 51, "ABC1D23");
    const QByteArray longo(200, 'A'), placaLonga(25, 'B'); // longer than the columns
    struct {
        int modo; // 0 nome, 1 placa
        const char* texto;
        int achou; // 0: not found
    } casos[] = {
        {0, "joao", 50},          {0, "100%", 51},       {0, "O'B", 52}, {0, "' OR 1=1 --", 0},
        {0, "J_AO", 0},           {1, "abc", 51},        {1, "9A8", 52}, {1, "%", 0},
        {0, longo.constData(), 0}, {1, placaLonga.constData(), 0},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        cad.Abre(1);
        const QString t = QString::fromLatin1(c.texto);
        const bool ok = c.modo == 0 ? cad.BuscaNome(t) : cad.BuscaPlaca(t);
        EXPECT_EQ(ok, c.achou != 0) << c.texto;
        if (c.achou)
            EXPECT_EQ(cad.Codigo(), c.achou) << c.texto;
        else
            EXPECT_EQ(b.msg.Textos(), QStringList{c.modo == 0 ? s("NOME não encontrado.") : s("PLACA não encontrada.")}) << c.texto;
    }
    cad.Abre(50);
    b.msg.ditas.clear();
    QString texto = QStringLiteral("12a");
    EXPECT_FALSE(cad.BuscaCodigo(texto));
    EXPECT_TRUE(texto.isEmpty());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Digite apenas números."), s("O código não foi encontrado.")}));
    EXPECT_EQ(cad.Codigo(), 50);
    texto = QStringLiteral("52");
    EXPECT_TRUE(cad.BuscaCodigo(texto));
    EXPECT_EQ(cad.Codigo(), 52);
    cad.Abre(999);
    texto = QStringLiteral("998");
    EXPECT_FALSE(cad.BuscaCodigo(texto));
    EXPECT_EQ(cad.Codigo(), 1); // none was shown: the counter customer
}

TEST_F(CadCli, SaidaDoCampoCPFCNPJ)
{
    config("CM_VAL_CPF", "S");
    config("CM_INF_CPF", "N");
    cliente(60, QStringLiteral("X"), {}, "F");
    ASSERT_TRUE(cad.Abre(60));
    const struct {
        const char* pessoa;
        const char* doc;
        const char* aviso;
    } casos[] = {
        {"F", "52998224725", ""},
        {"F", "5299822472", "CPF digitado não é válido."},
        {"F", "11111111111", "CPF digitado não é válido."},
        {"J", "11222333000181", ""},
        {"J", "52998224725", "CNPJ digitado não é válido."},
        {"J", "11,222,333", "O campo CPF/CNPJ contem caracteres incorretos."},
        {"J", "12ABC34501DE35", ""},
        {"J", "12ABC34501DE36", "CNPJ digitado não é válido."},
        {"F", "12ABC34501DE35", "O campo CPF/CNPJ contem caracteres incorretos."},
        {"F", "ISENTO", "O campo CPF/CNPJ contem caracteres incorretos."},
        {"F", "", ""},
    };
    for (const auto& c : casos) {
        cad.DefineCampo(QStringLiteral("CM_PES_SOA"), QString::fromLatin1(c.pessoa));
        cad.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QString::fromLatin1(c.doc));
        const TCadCli::TSaidaCPF r = cad.SaidaCPFCNPJ();
        if (*c.aviso)
            EXPECT_TRUE(r.sAviso.startsWith(QString::fromUtf8(c.aviso))) << c.doc;
        else
            EXPECT_TRUE(r.sAviso.isEmpty()) << c.doc;
        EXPECT_EQ(r.bRemoveMascara, QByteArray(c.aviso).startsWith("O campo")) << c.doc;
        EXPECT_FALSE(r.bInformacao);
    }
    // An older row typed with the mask's signs is pointed out too.
    cliente(61, QStringLiteral("Y"), QStringLiteral("11.222.333/0001-81"), "J");
    ASSERT_TRUE(cad.Abre(61));
    EXPECT_TRUE(cad.SaidaCPFCNPJ().bRemoveMascara);
    config("CM_VAL_CPF", "N");
    EXPECT_TRUE(cad.SaidaCPFCNPJ().sAviso.isEmpty());
}

// The column keeps digits only, whichever way the document comes: typed in the field, handed over
// by the repeated-customer check. A text with anything but the masks' signs stays as it is, for
// the check on leaving the field to point out.
TEST_F(CadCli, CPFCNPJGuardaSoDigitos)
{
    const struct {
        const char* digitado;
        const char* guardado;
    } casos[] = {
        {"529.982.247-25", "52998224725"}, {"11.222.333/0001-81", "11222333000181"}, {" 529 982 ", "529982"},
        {"52998224725", "52998224725"},    {"ISENTO", "ISENTO"},                      {"12,5", "12,5"},
        {"-./", ""},                       {"12.abc.345/01de-35", "12ABC34501DE35"},  {"12ABC34501DE35", "12ABC34501DE35"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TCadCli::DocumentoGuardado(QString::fromLatin1(c.digitado)), QString::fromLatin1(c.guardado)) << c.digitado;
        ASSERT_TRUE(cad.Insere());
        cad.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QString::fromLatin1(c.digitado));
        EXPECT_EQ(cad.Texto(QStringLiteral("CM_CNPJ_CLI")), QString::fromLatin1(c.guardado)) << c.digitado;
        cad.Cancela();
    }
    ASSERT_TRUE(cad.Insere(QStringLiteral("ZE"), QStringLiteral("529.982.247-25")));
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_CNPJ_CLI")), QStringLiteral("52998224725"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = %1").arg(cad.Codigo())).toString(),
              QStringLiteral("52998224725"));
}

// Older rows typed with the masks' signs: a whole CPF or CNPJ keeps its digits (run again here,
// under a number past the database's own, over rows put in afterwards); anything else is left.
TEST_F(CadCli, DocumentosAntigosComSinaisFicamSoComDigitos)
{
    const struct {
        int codigo;
        const char* antes;
        const char* depois;
    } casos[] = {
        {90, "529.982.247-25", "52998224725"},     {91, "11.222.333/0001-81", "11222333000181"},
        {92, "11 222 333 0001 81", "11222333000181"}, {93, "52998224725", "52998224725"},
        {94, "529.982.247", "529.982.247"},         {95, "ISENTO", "ISENTO"},
        {96, "11.222.333/0001-8X", "11.222.333/0001-8X"}, {97, "529,982,247-25", "529,982,247-25"},
    };
    for (const auto& c : casos)
        cliente(c.codigo, QStringLiteral("C%1").arg(c.codigo), QString::fromLatin1(c.antes));
    cliente(98, QStringLiteral("SEM DOCUMENTO"));
    QList<TScript> scripts;
    for (const TScript& sc : TSchemaRunner::ScriptsCompilados(QStringLiteral("main")))
        if (sc.nome.endsWith(QLatin1String("_clientes_documento_digitos.sql")))
            scripts << TScript{sc.numero + 100000, sc.nome, sc.texto};
    ASSERT_EQ(scripts.size(), 1);
    const TResultadoScripts r = TSchemaRunner(b.dm->DBAUTO(), scripts).ExecutaPendentes();
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    for (const auto& c : casos)
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = %1").arg(c.codigo)).toString(),
                  QString::fromLatin1(c.depois))
            << c.antes;
    EXPECT_TRUE(b.Valor(QStringLiteral("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = 98")).isNull());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_0175")), 0);
}

TEST_F(CadCli, MudancaDoTipoDePessoa)
{
    cliente(70, QStringLiteral("X"), QStringLiteral("52998224725"), "F");
    ASSERT_TRUE(cad.Abre(70));
    cad.EntraPessoa();
    b.msg.respostas = {false};
    cad.MudaPessoa(QStringLiteral("J"));
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_PES_SOA")), QStringLiteral("F"));
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_CNPJ_CLI")), QStringLiteral("52998224725"));
    EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("Aviso"));
    b.msg.respostas = {true};
    cad.MudaPessoa(QStringLiteral("J"));
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_PES_SOA")), QStringLiteral("J"));
    EXPECT_TRUE(cad.Texto(QStringLiteral("CM_CNPJ_CLI")).isEmpty());
}

// The window starts a new customer as a company ("J", an ICMS payer); turned into a person before
// the CPF is typed, the customer is no payer, and saved so: its NF-e would be refused otherwise.
// An indicator the user chose stays whatever the kind.
TEST_F(CadCli, PessoaFisicaNaoFicaContribuinteAoMudarOTipo)
{
    cad.sPessoa = QStringLiteral("J");
    ASSERT_TRUE(cad.Insere());
    EXPECT_EQ(cad.Valor(QStringLiteral("CM_IND_IE")).toInt(), 1);
    cad.EntraPessoa();
    cad.MudaPessoa(QStringLiteral("F"));
    EXPECT_EQ(cad.Valor(QStringLiteral("CM_IND_IE")).toInt(), 9);
    ASSERT_TRUE(cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("PEDRO")));
    ASSERT_TRUE(cad.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("52998224725")));
    ASSERT_TRUE(cad.Salva()) << b.msg.Textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_IND_IE FROM TAB_CAD_CLI WHERE CM_COD_CLI = %1").arg(cad.Codigo())).toInt(), 9);

    cad.sPessoa = QStringLiteral("F");
    ASSERT_TRUE(cad.Insere());
    ASSERT_TRUE(cad.DefineCampo(QStringLiteral("CM_IND_IE"), 2));
    cad.EntraPessoa();
    cad.MudaPessoa(QStringLiteral("J"));
    EXPECT_EQ(cad.Valor(QStringLiteral("CM_IND_IE")).toInt(), 2);
    cad.MudaPessoa(QStringLiteral("F"));
    EXPECT_EQ(cad.Valor(QStringLiteral("CM_IND_IE")).toInt(), 2);
}

TEST_F(CadCli, CSVDosClientesAtivos)
{
    cliente(80, QStringLiteral("ATIVO"));
    cliente(81, QStringLiteral("INATIVO"), {}, "F", "False");
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_END_CLI = 'R A', CM_NUM_END = '10', CM_DAT_NAS = '2000-02-01' WHERE CM_COD_CLI = 80"));
    const auto modelo = cad.ClientesAtivosCSV();
    ASSERT_EQ(modelo->columnCount(), 21);
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), s("Código"));
    EXPECT_EQ(modelo->headerData(20, Qt::Horizontal).toString(), QStringLiteral("Data Nascimento"));
    ASSERT_EQ(modelo->rowCount(), 2); // BALCÃO and the active one
    EXPECT_EQ(modelo->index(1, 0).data().toString(), QStringLiteral("80"));
    EXPECT_EQ(modelo->index(1, 18).data().toString(), QStringLiteral("R A, 10"));
    EXPECT_EQ(modelo->index(1, 20).data().toString(), QStringLiteral("01/02/2000"));
}

TEST_F(CadCli, PessoaLembradaEntreAberturas)
{
    cad.sPessoa = QStringLiteral("F");
    cad.GuardaPessoa();
    TCadCli outro(*b.dm);
    EXPECT_EQ(outro.sPessoa, QStringLiteral("J"));
    outro.RestauraPessoa();
    EXPECT_EQ(outro.sPessoa, QStringLiteral("F"));
}

TEST_F(CadCli, RecusaDoBancoMantemORegistroPendente)
{
    // A refusal only the engine knows of (a value too long for its column is refused before the
    // post, see ValoresQueAColunaNaoGuardaSaoRecusadosAntesDoPost).
    b.Sql(QStringLiteral("CREATE EXCEPTION E_TESTE_CLI 'cliente recusado'"));
    b.Sql(QStringLiteral("CREATE TRIGGER T_TESTE_CLI FOR TAB_CAD_CLI BEFORE UPDATE AS BEGIN "
                         "IF (NEW.CM_NUM_END = '1234567890') THEN EXCEPTION E_TESTE_CLI; END"));
    cliente(90, QStringLiteral("LONGO"));
    ASSERT_TRUE(cad.Abre(90));
    ASSERT_TRUE(cad.DefineCampo(QStringLiteral("CM_NUM_END"), QStringLiteral("1234567890")));
    EXPECT_FALSE(cad.Salva());
    ASSERT_GE(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[b.msg.ditas.size() - 2].texto, s("Não foi possível salvar o registro. Tente novamente."));
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);
    EXPECT_EQ(cad.Estado(), TCadCli::TEstado::Editando);
    EXPECT_TRUE(b.Valor(QStringLiteral("SELECT CM_NUM_END FROM TAB_CAD_CLI WHERE CM_COD_CLI = 90")).isNull());
}

TEST_F(CadCli, EdicaoGravaSoOQueMudou)
{
    // The portfolio recalculation changes the balance while the register shows the customer:
    // saving a name change keeps the new balance.
    cliente(95, QStringLiteral("SALDO"));
    ASSERT_TRUE(cad.Abre(95));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_SAL_DO = 123.45, CM_CRE_DIT = 10 WHERE CM_COD_CLI = 95"));
    cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("SALDO NOVO"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_RAZ_SOC || ' ' || CM_SAL_DO || ' ' || CM_CRE_DIT FROM TAB_CAD_CLI WHERE CM_COD_CLI = 95")).toString(),
              QStringLiteral("SALDO NOVO 123.45 10.00"));
}

TEST_F(CadCli, ValoresQueAColunaNaoGuardaSaoRecusadosAntesDoPost)
{
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* coluna;
        QVariant valor;
        const char* aviso; // null: accepted
        QVariant guardado; // what the row holds after the save
    } casos[] = {
        {"CM_LIM_CSG", 1e20, "O valor 1e+20 não cabe no campo Limite de Compra (máximo 9.999.999.999.999.999,99).", 0.0},
        {"CM_LIM_CSG", std::numeric_limits<double>::quiet_NaN(), "O valor informado no campo Limite de Compra não é um número.", 0.0},
        {"CM_LIM_CSG", inf, "O valor infinito não cabe no campo Limite de Compra (máximo 9.999.999.999.999.999,99).", 0.0},
        {"CM_LIM_CSG", s("abc"), "\"abc\" não é um número. Informe o campo Limite de Compra com algarismos, como em 1.234,56.", 0.0},
        {"CM_LIM_CSG", s("1.234,56"), nullptr, 1234.56},
        // A column without a rule of the register keeps the number read too.
        {"CM_TOL_ERA", s("1.234"), nullptr, 1234},
        {"CM_IND_IE", 1e10, "O valor 10.000.000.000 não cabe no campo Indicador de IE (máximo 2.147.483.647).", 1},
        {"CM_RAZ_SOC", s("JOSE ") + emoji, nullptr, QVariant()},
        {"CM_MAIL_CLI", QString(160, QLatin1Char('a')), "O campo E-mail guarda no máximo 150 caracteres, e o texto informado tem 160.",
         QVariant()},
    };
    int codigo = 200;
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        ++codigo;
        cliente(codigo, QStringLiteral("JOSE %1").arg(codigo), {}, "J");
        b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_LIM_CSG = 0, CM_IND_IE = 1 WHERE CM_COD_CLI = %1").arg(codigo));
        ASSERT_TRUE(cad.Abre(codigo));
        const QString coluna = s(c.coluna);
        const bool aceito = cad.DefineCampo(coluna, c.valor);
        if (coluna == QLatin1String("CM_RAZ_SOC")) {
            // The emoji is named; the name stays as it was.
            EXPECT_FALSE(aceito);
            ASSERT_EQ(avisos().size(), 1);
            EXPECT_EQ(avisos().first(), s("O campo Cliente não aceita o caractere \"") + emoji + s("\". Apague-o ou troque-o por outro."));
        } else if (c.aviso) {
            EXPECT_FALSE(aceito) << c.coluna << " " << c.valor.toString().toStdString();
            EXPECT_EQ(avisos(), QStringList{s(c.aviso)});
        } else {
            EXPECT_TRUE(aceito) << c.coluna;
            EXPECT_TRUE(avisos().isEmpty());
        }
        if (!aceito)
            EXPECT_EQ(cad.sCampoFoco, coluna);
        if (!cad.Navegando())
            EXPECT_TRUE(cad.Salva()) << b.msg.Textos().join(QStringLiteral(" | ")).toStdString();
        // Nothing reached the engine: no "Não foi possível salvar", no engine text.
        for (const auto& d : b.msg.ditas)
            EXPECT_NE(d.tipo, TTipoMensagem::Erro) << d.texto.toStdString();
        const QVariant lido = b.Valor(QStringLiteral("SELECT %1 FROM TAB_CAD_CLI WHERE CM_COD_CLI = %2").arg(coluna).arg(codigo));
        if (coluna == QLatin1String("CM_RAZ_SOC"))
            EXPECT_EQ(lido.toString(), QStringLiteral("JOSE %1").arg(codigo));
        else if (c.guardado.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(lido.toDouble(), c.guardado.toDouble()) << c.coluna;
        else if (c.guardado.isValid())
            EXPECT_EQ(lido.toString(), c.guardado.toString()) << c.coluna;
        else
            EXPECT_TRUE(lido.isNull()) << c.coluna;
    }
}

// What a column would keep but the register must not: a negative limit, a birth date in the future
// or absurdly old, control characters in the names. Each is refused where it is typed with one
// notice naming the field as the window shows it, and the stored row keeps its value.
TEST_F(CadCli, ValoresForaDasRegrasDoCadastroSaoRecusados)
{
    const QDate hoje = b.dm->DataServidor();
    const struct {
        const char* coluna;
        QVariant valor;
        QString aviso;
    } casos[] = {
        {"CM_LIM_CSG", -100.0, s("O campo Limite de Compra não aceita valor negativo (foi informado -100).")},
        {"CM_LIM_CSG", s("-0,01"), s("O campo Limite de Compra não aceita valor negativo (foi informado -0,01).")},
        {"CM_DAT_NAS", QDate(2999, 1, 1), s("A data 01/01/2999 do campo Nascido em está no futuro. Informe uma data até hoje.")},
        {"CM_DAT_NAS", hoje.addDays(1), s("A data %1 do campo Nascido em está no futuro. Informe uma data até hoje.")
                                            .arg(hoje.addDays(1).toString(QStringLiteral("dd/MM/yyyy")))},
        {"CM_DAT_NAS", QDate(1700, 1, 1), s("A data 01/01/1700 do campo Nascido em é antiga demais. Informe uma data a partir de %1.")
                                              .arg(hoje.addYears(-130).toString(QStringLiteral("dd/MM/yyyy")))},
        {"CM_RAZ_SOC", s("JOSE\tSILVA"), s("O campo Cliente não aceita o caractere de controle U+0009 (tabulação). Apague-o.")},
        {"CM_RAZ_SOC", QString(QStringLiteral("JOSE")) + QChar(0) + QStringLiteral("SILVA"),
         s("O campo Cliente não aceita o caractere de controle U+0000 (nulo). Apague-o.")},
        {"CM_FAN_TAS", s("ZE\tDA OFICINA"), s("O campo Nome Fantasia / Apelido não aceita o caractere de controle U+0009 (tabulação). Apague-o.")},
    };
    int codigo = 300;
    for (const auto& c : casos) {
        ++codigo;
        cliente(codigo, QStringLiteral("JOSE %1").arg(codigo), {}, "J");
        b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_LIM_CSG = 50, CM_DAT_NAS = '1980-01-02', CM_FAN_TAS = 'ZE' WHERE CM_COD_CLI = %1")
                  .arg(codigo));
        ASSERT_TRUE(cad.Abre(codigo));
        b.msg.ditas.clear();
        const QString coluna = s(c.coluna);
        EXPECT_FALSE(cad.DefineCampo(coluna, c.valor)) << c.coluna << " " << c.valor.toString().toStdString();
        EXPECT_EQ(avisos(), QStringList{c.aviso});
        EXPECT_EQ(cad.sCampoFoco, coluna);
        EXPECT_TRUE(cad.Navegando());
        const QVariant lido = b.Valor(QStringLiteral("SELECT %1 FROM TAB_CAD_CLI WHERE CM_COD_CLI = %2").arg(coluna).arg(codigo));
        if (coluna == QLatin1String("CM_LIM_CSG"))
            EXPECT_DOUBLE_EQ(lido.toDouble(), 50.0);
        else if (coluna == QLatin1String("CM_DAT_NAS"))
            EXPECT_EQ(lido.toDate(), QDate(1980, 1, 2));
        else
            EXPECT_FALSE(lido.toString().contains(QChar(9)) || lido.toString().contains(QChar(0)));
    }
    // A birth date of today, a limit of 0 and a name of plain text pass.
    ASSERT_TRUE(cad.Abre(codigo));
    b.msg.ditas.clear();
    EXPECT_TRUE(cad.DefineCampo(QStringLiteral("CM_DAT_NAS"), hoje));
    EXPECT_TRUE(cad.DefineCampo(QStringLiteral("CM_LIM_CSG"), 0.0));
    EXPECT_TRUE(cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), s("JOSÉ D'ÁVILA & FILHOS")));
    EXPECT_TRUE(cad.Salva()) << b.msg.Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(avisos().isEmpty());
}

// A name handed over by the repeated-customer check goes through the same rule at the save.
TEST_F(CadCli, NomeComTabulacaoVindoDaVerificacaoERecusadoAoSalvar)
{
    ASSERT_TRUE(cad.Insere(s("MARIA\tSOUZA")));
    EXPECT_FALSE(cad.Salva());
    EXPECT_EQ(avisos(), QStringList{s("O campo Cliente não aceita o caractere de controle U+0009 (tabulação). Apague-o.")});
    EXPECT_EQ(cad.sCampoFoco, QStringLiteral("CM_RAZ_SOC"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI WHERE CM_RAZ_SOC STARTING WITH 'MARIA'")), 0);
}

// Every column of the customer that a value can reach is named in a notice as the window (or the
// system's description of the column) calls it, never by the column's own name.
TEST_F(CadCli, AvisosNomeiamOCampoComoOUsuarioOVe)
{
    cliente(90, QStringLiteral("JOSE"), {}, "J");
    const QSqlRecord colunas = b.dm->DBAUTO().record(QStringLiteral("TAB_CAD_CLI"));
    for (int i = 0; i < colunas.count(); ++i) {
        const QString coluna = colunas.fieldName(i);
        // The key, the fingerprint and the rules' key columns kept by the database's trigger.
        if (coluna == QLatin1String("CM_COD_CLI") || coluna == QLatin1String("CM_DIG_TAL") || coluna.endsWith(QLatin1String("_CHV")))
            continue;
        const auto col = Colunas::Coluna(b.dm->DBAUTO(), QStringLiteral("TAB_CAD_CLI"), coluna);
        ASSERT_TRUE(col.has_value()) << coluna.toStdString();
        // A value the column cannot keep: too long a text, or no number in a number column.
        QVariant errado;
        if (col->tipo == Colunas::TTipo::Texto)
            errado = QString(col->iCaracteres + 1, QLatin1Char('9'));
        else if (col->Numero())
            errado = s("abc");
        else
            continue;
        ASSERT_TRUE(cad.Abre(90));
        b.msg.ditas.clear();
        EXPECT_FALSE(cad.DefineCampo(coluna, errado)) << coluna.toStdString();
        ASSERT_EQ(avisos().size(), 1) << coluna.toStdString();
        EXPECT_FALSE(avisos().first().contains(QLatin1String("CM_"))) << avisos().first().toStdString();
    }
}

// The postal-code answer is taken whole or not at all: a state the column cannot keep is told
// once, by its caption, and no other field of the answer is written.
TEST_F(CadCli, RespostaDoCEPComUFErradaDaUmSoAvisoENadaMuda)
{
    cliente(91, QStringLiteral("JOSE"), {}, "J");
    ASSERT_TRUE(cad.Abre(91));
    ASSERT_TRUE(cad.DefineCampo(QStringLiteral("CM_CEP_CLI"), QStringLiteral("01310100")));
    cad.Enderecos.PesquisaCEP = [](const QString&) {
        return std::optional<TEnderecoCEP>(TEnderecoCEP{s("AVENIDA PAULISTA"), QString(80, QLatin1Char('B')), s("SAO PAULO"), s("SAO PAULO")});
    };
    cad.Enderecos.DevolveCodMunIBGE = [](const QString&, const QString&) { return std::optional<TMunicipio>(); };
    b.msg.ditas.clear();
    EXPECT_FALSE(cad.PesquisaCEP());
    EXPECT_EQ(avisos(), QStringList{s("O campo UF guarda no máximo 2 caracteres, e o texto informado tem 9.")});
    EXPECT_TRUE(cad.Texto(QStringLiteral("CM_LGR_DRO")).isEmpty());
    EXPECT_TRUE(cad.Texto(QStringLiteral("CM_UF_CLI")).isEmpty());
    EXPECT_EQ(cad.sCampoFoco, QStringLiteral("CM_UF_CLI"));
}

TEST_F(CadCli, NomeSoDeBrancosEEnderecoLongoDemaisNaoChegamAoBanco)
{
    ASSERT_TRUE(cad.Insere());
    cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("    "));
    EXPECT_FALSE(cad.Salva());
    EXPECT_EQ(avisos(), QStringList{s("Campo \"CLIENTE\" deve estar preenchido!")});
    EXPECT_EQ(cad.sCampoFoco, QStringLiteral("CM_RAZ_SOC"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI WHERE CM_RAZ_SOC = '    ' OR CM_RAZ_SOC = ''")), 0);

    // The street line the save makes from the type and the street, longer than its column.
    b.msg.ditas.clear();
    cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("MARIA"));
    cad.DefineCampo(QStringLiteral("CM_TIP_END"), QStringLiteral("AV"));
    ASSERT_TRUE(cad.DefineCampo(QStringLiteral("CM_LGR_DRO"), QString(150, QLatin1Char('X'))));
    EXPECT_FALSE(cad.Salva());
    EXPECT_EQ(avisos(), QStringList{s("O campo Endereço guarda no máximo 150 caracteres, e o texto informado tem 153.")});
    EXPECT_EQ(cad.Estado(), TCadCli::TEstado::Inserindo);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI WHERE CM_RAZ_SOC = 'MARIA'")), 0);
    cad.DefineCampo(QStringLiteral("CM_LGR_DRO"), QStringLiteral("PAULISTA"));
    EXPECT_TRUE(cad.Salva()) << b.msg.Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_END_CLI FROM TAB_CAD_CLI WHERE CM_RAZ_SOC = 'MARIA'")).toString(), QStringLiteral("AV PAULISTA"));
}

// Two stations save at the same moment: the second one has checked when the first one checks and
// stores the same customer, before the second one's row is written. The rule's index refuses the
// second with the rule's own notice, and what the rule allows is stored by both.
TEST_F(CadCli, DuplicadosEntreDuasEstacoes)
{
    const struct {
        const char* caso;
        bool pedeCpf;
        const char *nome1, *doc1; // the first station's new customer
        const char *nome2, *doc2; // the second station's
        bool edita;               // the second station changes customer 20 into it instead
        const char* aviso;        // the second is refused with: "nome", "doc"; nullptr: stored
    } casos[] = {
        {"mesmo nome, ambos sem documento", false, "JOSE", "", "JOSE", "", false, "nome"},
        {"mesmo nome e documento", false, "JOSE", "52998224725", "JOSE", "52998224725", false, "nome"},
        {"mesmo nome, outro documento", false, "JOSE", "52998224725", "JOSE", "11144477735", false, nullptr},
        {"mesmo nome, um sem documento", false, "JOSE", "52998224725", "JOSE", "", false, nullptr},
        {"outro nome, mesmo documento", false, "JOSE", "52998224725", "MARIA", "52998224725", false, nullptr},
        {"exigido: mesmo documento", true, "JOSE", "52998224725", "MARIA", "52998224725", false, "doc"},
        {"exigido: mesmo nome e documento", true, "JOSE", "52998224725", "JOSE", "52998224725", false, "doc"},
        {"exigido: outro documento", true, "JOSE", "52998224725", "JOSE", "11144477735", false, nullptr},
        {"edição para o mesmo nome e documento", false, "JOSE", "52998224725", "JOSE", "52998224725", true, "nome"},
        {"exigido: edição para o mesmo documento", true, "JOSE", "52998224725", "ANA", "52998224725", true, "doc"},
    };
    for (const auto& c : casos) {
        TTesteBanco banco;
        banco.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_PED_CPF = '%1'").arg(c.pedeCpf ? 'S' : 'N'));
        banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA, CM_ATI_VO) "
                                 "VALUES (20, 'ANA', '39053344705', 'F', 'True')"));
        TMensagensRoteiro msg2;
        TDMPrincipal estacao2(msg2);
        estacao2.AtualizaDatabase();
        ASSERT_FALSE(estacao2.bProblemas);
        TCadCli cad1(*banco.dm), cad2(estacao2);
        cad1.sPessoa = cad2.sPessoa = QStringLiteral("F");
        const int antes = banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI")).toInt();
        bool salvou1 = false;
        cad2.AntesDeGravar = [&] {
            ASSERT_TRUE(cad1.Insere());
            cad1.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QString::fromUtf8(c.nome1));
            cad1.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QString::fromLatin1(c.doc1));
            salvou1 = cad1.Salva();
        };
        if (c.edita) {
            ASSERT_TRUE(cad2.Abre(20));
            ASSERT_TRUE(cad2.Edita());
        } else {
            ASSERT_TRUE(cad2.Insere());
        }
        cad2.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QString::fromUtf8(c.nome2));
        cad2.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QString::fromLatin1(c.doc2));
        const bool salvou = cad2.Salva();
        ASSERT_TRUE(salvou1) << c.caso << ": " << banco.msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(salvou, c.aviso == nullptr) << c.caso << ": " << msg2.Textos().join(QLatin1Char('|')).toStdString();
        if (c.aviso) {
            // Only the rule's notice: no engine text, no "try again".
            EXPECT_EQ(msg2.Textos(), QStringList{QString::fromLatin1(c.aviso) == QLatin1String("nome") ? kNomeDocCadCli : kSoDocCadCli}) << c.caso;
            EXPECT_FALSE(cad2.Navegando()) << c.caso;
        }
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI")).toInt(), antes + 1 + (salvou && !c.edita ? 1 : 0))
            << c.caso;
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = 20")).toString(),
                  salvou && c.edita ? QString::fromUtf8(c.nome2) : QStringLiteral("ANA"))
            << c.caso;
    }
}

} // namespace
