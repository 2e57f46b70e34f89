// Customers' vehicles: the save with its checks (maker, model, plate, model year), the name copies
// refreshed from the codes and -1 for none, the custom field left alone while the setting is off,
// the lists with names looked up by code, the picker's filters and hand-back, and the register's
// panel: positioning by plate, order by title, delete and transfer with their refusals.
#include "customers/FrmCadVecCli.h"
#include "customers/FrmNovoCadVecCli.h"
#include "customers/FrmSelecionaVec.h"
#include "customers/PainelVeiculosCli.h"
#include "customers/VeiculosCli.h"
#include "ui/AcoesLancamento.h"
#include "principal/FrmPrincipal.h"
#include "context/ClienteBusca.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class VeiculosCli : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        b.SemMontadorasEBancosIniciais(); // the makers and banks of this fixture only
        // Two makers with their models and versions, and one row of each vehicle attribute.
        b.Sql(s("INSERT INTO TAB_MONTADORA VALUES (10, 'FIAT')"));
        b.Sql(s("INSERT INTO TAB_MONTADORA VALUES (20, 'VOLKSWAGEN')"));
        b.Sql(s("INSERT INTO TAB_MODELO_VEICULO VALUES (100, 'UNO', 10)"));
        b.Sql(s("INSERT INTO TAB_MODELO_VEICULO VALUES (101, 'PALIO', 10)"));
        b.Sql(s("INSERT INTO TAB_MODELO_VEICULO VALUES (200, 'GOL', 20)"));
        b.Sql(s("INSERT INTO TAB_VERSAO_VEICULO VALUES (1000, 'MILLE 1.0', 10, 100)"));
        b.Sql(s("INSERT INTO TAB_VERSAO_VEICULO VALUES (2000, 'G5 1.6', 20, 200)"));
        b.Sql(s("INSERT INTO TAB_CAD_MOTOR (CM_COD_MOTOR, CM_MOTOR) VALUES (1, '1.0 FIRE')"));
        b.Sql(s("INSERT INTO TAB_CAD_COMBUSTIVEL (CM_COD_COMBUSTIVEL, CM_COMBUSTIVEL) VALUES (1, 'FLEX')"));
        b.Sql(s("INSERT INTO TAB_CAD_TRANSMISSAO (CM_COD_TRANSMISSAO, CM_TRANSMISSAO) VALUES (1, 'MANUAL')"));
        b.Sql(s("INSERT INTO TAB_CAD_COR (CM_COD_COR, CM_COR) VALUES (1, 'PRATA')"));
        b.Sql(s("INSERT INTO TAB_CAD_COR (CM_COD_COR, CM_COR) VALUES (2, 'AZUL')"));
        cliente(500, "JOAO DA SILVA");
        cliente(501, "MARIA SOUZA");
    }

    void cliente(int cod, const char* nome, const char* ativo = "True")
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_FAN_TAS, CM_ATI_VO) VALUES (?, ?, ?, ?, ?)"));
        q.addBindValue(cod);
        q.addBindValue(s(nome));
        q.addBindValue(s("123.456.789-09"));
        q.addBindValue(s("APELIDO"));
        q.addBindValue(s(ativo));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // A saved vehicle straight in the table, with name copies that differ from the tables'.
    void veiculo(int ctr, int cli, const char* placa, int mont, int mod, int ver = -1, int cor = -1)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_COD_MONTADORA, CM_MONTADORA, "
                    "CM_COD_MODELO, CM_MODELO, CM_COD_VERSAO, CM_COD_COR, CM_COR_VEC, CM_FRO_TA) "
                    "VALUES (?, ?, ?, ?, 'COPIA VELHA', ?, 'COPIA VELHA', ?, ?, 'COPIA VELHA', ?)"));
        for (const QVariant& v : QVariantList{ctr, cli, s(placa), mont, mod, ver, cor, QString::number(ctr)})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    QVariant valor(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    TVeiculoCli novo()
    {
        TVeiculoCli v;
        v.iCodMontadora = 10;
        v.iCodModelo = 100;
        v.iCodVersao = 1000;
        v.sPlaca = s("abc1d23 ");
        return v;
    }

    QStringList avisos() { return b.msg.Textos(); }
};

// ---- save ---------------------------------------------------------------------------------------

TEST_F(VeiculosCli, SalvaCopiaOsNomesDosCodigosEGuardaPlacaMaiuscula)
{
    TVeiculosCli vc(*b.dm);
    TVeiculoCli v = novo();
    v.iCodCor = 1;
    v.iCodMotor = 1;
    v.sCor = s("QUALQUER");
    const int ctr = vc.Salva(v, {500, -1, false});
    ASSERT_GT(ctr, 0) << avisos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(s("SELECT CM_PLC_VEC FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"), {ctr}).toString(), s("ABC1D23"));
    EXPECT_EQ(valor(s("SELECT CM_COD_CLI FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"), {ctr}).toInt(), 500);
    EXPECT_EQ(valor(s("SELECT CM_MONTADORA || '/' || CM_MODELO || '/' || CM_VERSAO || '/' || CM_COR_VEC || '/' || "
                      "CM_MTR_VEC FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"),
                    {ctr})
                  .toString(),
              s("FIAT/UNO/MILLE 1.0/PRATA/1.0 FIRE"));
    // Attributes left out are -1, not 0.
    EXPECT_EQ(valor(s("SELECT CM_COD_TRANSMISSAO FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"), {ctr}).toInt(), -1);
    EXPECT_EQ(valor(s("SELECT CM_COD_COMBUSTIVEL FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"), {ctr}).toInt(), -1);
}

TEST_F(VeiculosCli, ValidacaoRecusaEmOrdem)
{
    struct Caso {
        int mont, mod;
        const char* placa;
        const char* esperado;
    } casos[] = {
        {-1, 100, "ABC1234", "Necessário selecionar uma montadora."},
        {10, -1, "ABC1234", "Necessário selecionar o modelo."},
        {10, 100, "   ", "Necessário informar a placa do veículo."},
        // a model of another maker is no model of this one
        {10, 200, "ABC1234", "Necessário selecionar o modelo."},
        // an unknown maker takes model and version with it
        {99, 100, "ABC1234", "Necessário selecionar uma montadora."},
    };
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        TVeiculoCli v = novo();
        v.iCodMontadora = c.mont;
        v.iCodModelo = c.mod;
        v.sPlaca = s(c.placa);
        EXPECT_EQ(TVeiculosCli(*b.dm).Salva(v, {500, -1, false}), -1) << c.esperado;
        EXPECT_EQ(avisos(), QStringList{s(c.esperado)});
    }
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC")).toInt(), 0);
}

TEST_F(VeiculosCli, AnoModelo)
{
    struct Caso {
        const char* digitado;
        int ano; // -1 refused
    } casos[] = {{"15", 2015}, {"44", 2044}, {"45", 1945}, {"99", 1999}, {"2020", 2020}, {"1925", 1925},
                 {"2999", 2999}, {"3000", -1}, {"1924", -1},
                 // longer numbers are not shifted: 150 and 1000 are no years
                 {"150", -1}, {"1000", -1}, {"7", 2007}, {"0", 0}, {"", 0}, {"ABC", -1}, {"-5", -1}};
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        TVeiculoCli v = novo();
        v.sAnoModelo = s(c.digitado);
        const int ctr = TVeiculosCli(*b.dm).Salva(v, {500, -1, false});
        if (c.ano < 0) {
            EXPECT_EQ(ctr, -1) << c.digitado;
            EXPECT_EQ(avisos(), QStringList{s("Ano incorreto. Favor informar um ano entre 1925 e 2999.")});
            continue;
        }
        ASSERT_GT(ctr, 0) << c.digitado;
        const QVariant gravado = valor(s("SELECT CM_ANO_MODELO FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"), {ctr});
        if (QString::fromUtf8(c.digitado).isEmpty())
            EXPECT_TRUE(gravado.isNull());
        else
            EXPECT_EQ(gravado.toInt(), c.ano) << c.digitado;
    }
}

TEST_F(VeiculosCli, CorNaoCadastradaVoltaParaNenhumaComAvisoEGuardaATextoAnterior)
{
    TVeiculosCli vc(*b.dm);
    TVeiculoCli v = novo();
    v.iCodCor = 77;
    v.sCor = s("VERDE LIMÃO");
    EXPECT_FALSE(vc.AjustaCor(v, true));
    EXPECT_EQ(v.iCodCor, -1);
    EXPECT_EQ(v.sCor, s("VERDE LIMÃO"));
    ASSERT_EQ(avisos().size(), 1);
    EXPECT_TRUE(avisos()[0].startsWith(s("Necessário selecionar uma COR cadastrada.")));
    // Without typed text no notice.
    b.msg.ditas.clear();
    v.iCodMotor = 55;
    EXPECT_FALSE(vc.AjustaMotor(v));
    EXPECT_EQ(v.iCodMotor, -1);
    EXPECT_TRUE(avisos().isEmpty());
}

TEST_F(VeiculosCli, TrocarAMontadoraTiraModeloEVersao)
{
    TVeiculosCli vc(*b.dm);
    TVeiculoCli v = novo();
    v.iCodMontadora = 20; // the model and version stay those of FIAT
    vc.Ajustes(v);
    EXPECT_EQ(v.iCodModelo, -1);
    EXPECT_EQ(v.iCodVersao, -1);
    EXPECT_EQ(vc.Salva(v, {500, -1, false}), -1);
    EXPECT_EQ(avisos(), QStringList{s("Necessário selecionar o modelo.")});
    v.iCodModelo = 200;
    EXPECT_GT(vc.Salva(v, {500, -1, false}), 0);
}

TEST_F(VeiculosCli, VeiculoDeOrcamentoAvulsoNaoTemCliente)
{
    TVeiculoCli v = novo();
    const int ctr = TVeiculosCli(*b.dm).Salva(v, {500, 4321, true});
    ASSERT_GT(ctr, 0);
    EXPECT_TRUE(valor(s("SELECT CM_COD_CLI FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"), {ctr}).isNull());
    EXPECT_EQ(valor(s("SELECT CM_COD_CTR FROM TAB_CTR_CLI_VEC WHERE CM_NUM_ORC = ?"), {4321}).toInt(), ctr);
}

TEST_F(VeiculosCli, AlterarMantemColunasAntigasEPersonalizadoComAConfiguracaoDesligada)
{
    veiculo(7, 500, "OLD1234", 10, 100);
    b.Sql(s("UPDATE TAB_CTR_CLI_VEC SET CM_PERSONALIZADO = 'GUARDADO', CM_FAB_VEC = 'FIAT ANTIGA' WHERE CM_COD_CTR = 7"));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_ADD_PERSONALIZADO = 'N'"));
    TVeiculosCli vc(*b.dm);
    TVeiculoCli v;
    ASSERT_TRUE(vc.Carrega(7, v));
    v.sPersonalizado = s("NOVO");
    v.sPlaca = s("new9999");
    ASSERT_EQ(vc.Salva(v, {500, -1, false}), 7);
    EXPECT_EQ(valor(s("SELECT CM_PERSONALIZADO FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 7")).toString(), s("GUARDADO"));
    EXPECT_EQ(valor(s("SELECT CM_FAB_VEC FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 7")).toString(), s("FIAT ANTIGA"));
    EXPECT_EQ(valor(s("SELECT CM_PLC_VEC FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 7")).toString(), s("NEW9999"));
    // The copies follow the codes.
    EXPECT_EQ(valor(s("SELECT CM_MODELO FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 7")).toString(), s("UNO"));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_ADD_PERSONALIZADO = 'S'"));
    ASSERT_EQ(vc.Salva(v, {500, -1, false}), 7);
    EXPECT_EQ(valor(s("SELECT CM_PERSONALIZADO FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 7")).toString(), s("NOVO"));
}

// A vehicle another station removed while it was open here: its save updates nothing and is
// refused with the reason, never told saved nor made again under its old key.
TEST_F(VeiculosCli, AlterarVeiculoExcluidoEmOutraEstacaoNaoSalvaNada)
{
    veiculo(8, 500, "DEL1234", 10, 100);
    TVeiculosCli vc(*b.dm);
    TVeiculoCli v;
    ASSERT_TRUE(vc.Carrega(8, v));
    b.Sql(s("DELETE FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 8"));
    v.sPlaca = s("new8888");
    EXPECT_EQ(vc.Salva(v, {500, -1, false}), -1);
    EXPECT_TRUE(avisos().join(QLatin1Char('|')).contains(s("Esse veículo não existe mais: foi excluído em outra estação. Nada foi salvo.")))
        << avisos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC")).toInt(), 0);
}

// ---- lists --------------------------------------------------------------------------------------

TEST_F(VeiculosCli, ListaMostraNomesPelosCodigosNaoAsCopias)
{
    veiculo(1, 500, "BBB1111", 10, 100, 1000, 2);
    veiculo(2, 500, "AAA2222", 20, 200, 2000, 99); // colour 99 is in no table
    veiculo(3, 501, "CCC3333", 10, 101);
    QSqlQueryModel m;
    TVeiculosCli(*b.dm).AbreLista(m, 500);
    ASSERT_EQ(m.rowCount(), 2);
    // model order: GOL before UNO
    EXPECT_EQ(m.index(0, TVeiculosCli::colModelo).data().toString(), s("GOL"));
    EXPECT_EQ(m.index(0, TVeiculosCli::colMontadora).data().toString(), s("VOLKSWAGEN"));
    EXPECT_EQ(m.index(0, TVeiculosCli::colCor).data().toString(), QString());
    EXPECT_EQ(m.index(1, TVeiculosCli::colVersao).data().toString(), s("MILLE 1.0"));
    EXPECT_EQ(m.index(1, TVeiculosCli::colCor).data().toString(), s("AZUL"));
    EXPECT_EQ(m.index(1, TVeiculosCli::colCodCtr).data().toInt(), 1);
    EXPECT_EQ(m.headerData(TVeiculosCli::colAno, Qt::Horizontal).toString(), s("Ano Mod."));

    TVeiculosCli(*b.dm).AbreLista(m, 500, TVeiculosCli::TOrdem::Placa);
    EXPECT_EQ(m.index(0, TVeiculosCli::colPlaca).data().toString(), s("AAA2222"));
    TVeiculosCli(*b.dm).AbreLista(m, 500, TVeiculosCli::TOrdem::Montadora);
    EXPECT_EQ(m.index(0, TVeiculosCli::colMontadora).data().toString(), s("FIAT"));
}

TEST_F(VeiculosCli, FiltrosDaListaSaoTextoLiteral)
{
    veiculo(1, 500, "ABC1234", 10, 100);
    veiculo(2, 500, "XYZ9876", 20, 200);
    veiculo(3, 500, "X%Z0000", 10, 101);
    QSqlQueryModel m;
    TVeiculosCli vc(*b.dm);
    vc.AbreLista(m, 500, TVeiculosCli::TOrdem::Modelo, {QString(), s("  bc1"), QString()});
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.index(0, TVeiculosCli::colCodCtr).data().toInt(), 1);
    vc.AbreLista(m, 500, TVeiculosCli::TOrdem::Modelo, {QString(), s("%"), QString()});
    ASSERT_EQ(m.rowCount(), 1); // the percent sign is a character here, not a wildcard
    EXPECT_EQ(m.index(0, TVeiculosCli::colCodCtr).data().toInt(), 3);
    vc.AbreLista(m, 500, TVeiculosCli::TOrdem::Modelo, {s("o' OR 1=1 --"), QString(), QString()});
    EXPECT_EQ(m.rowCount(), 0);
    vc.AbreLista(m, 500, TVeiculosCli::TOrdem::Modelo, {QString(), QString(), s("2")});
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.index(0, TVeiculosCli::colCodCtr).data().toInt(), 2);
}

// ---- the register's panel -----------------------------------------------------------------------

TEST_F(VeiculosCli, PainelPosicionaPelaPlacaEOrdenaPeloTitulo)
{
    veiculo(1, 500, "BBB1111", 10, 100);
    veiculo(2, 500, "AAA2222", 20, 200);
    veiculo(3, 500, "BBC3333", 10, 101);
    TPainelVeiculosCli painel(*b.dm);
    EXPECT_EQ(painel.CodCtrAtual(), 0);
    QList<int> mudancas;
    QObject::connect(&painel, &TPainelVeiculosCli::VeiculoAtualMudou, [&](int c) { mudancas << c; });
    painel.MostraCliente(500);
    EXPECT_EQ(painel.Quantidade(), 3);
    EXPECT_EQ(painel.CodCtrAtual(), 2); // GOL first
    EXPECT_TRUE(painel.PosicionaPlaca(s("bbc")));
    EXPECT_EQ(painel.CodCtrAtual(), 3);
    EXPECT_EQ(painel.ModeloAtual(), s("PALIO"));
    EXPECT_EQ(painel.PlacaAtual(), s("BBC3333"));
    EXPECT_TRUE(painel.PosicionaPlaca(s("B")));
    EXPECT_EQ(painel.PlacaAtual(), s("BBC3333")); // the first in the list's order: PALIO before UNO
    EXPECT_FALSE(painel.PosicionaPlaca(s("ZZZ")));
    EXPECT_EQ(mudancas.first(), 2);
    EXPECT_TRUE(mudancas.contains(3));

    painel.DBGridVecCliTitleClick(TVeiculosCli::colPlaca);
    EXPECT_TRUE(painel.bPlaca);
    EXPECT_EQ(painel.QryCtrVec->index(0, TVeiculosCli::colPlaca).data().toString(), s("AAA2222"));
    painel.DBGridVecCliTitleClick(TVeiculosCli::colFrota); // any other title: model order
    EXPECT_TRUE(painel.bOrdVec);
    EXPECT_EQ(painel.QryCtrVec->index(0, TVeiculosCli::colModelo).data().toString(), s("GOL"));

    painel.MostraCliente(501);
    EXPECT_EQ(painel.Quantidade(), 0);
    EXPECT_EQ(painel.CodCtrAtual(), 0);
    EXPECT_EQ(mudancas.last(), 0);
}

TEST_F(VeiculosCli, PainelColunaPersonalizadaSoComAConfiguracao)
{
    veiculo(1, 500, "BBB1111", 10, 100);
    const auto visiveis = [](TPainelVeiculosCli& p) {
        int n = 0;
        for (int c = 0; c < p.QryCtrVec->columnCount(); ++c)
            n += p.DBGridVecCli->isColumnHidden(c) ? 0 : 1;
        return n;
    };
    TPainelVeiculosCli painel(*b.dm);
    painel.MostraCliente(500);
    EXPECT_EQ(visiveis(painel), 13);
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_ADD_PERSONALIZADO = 'S', CM_TIT_PERSONALIZADO = 'Nº da apólice'"));
    painel.OrdenaVecs();
    EXPECT_EQ(visiveis(painel), 14);
    EXPECT_EQ(painel.QryCtrVec->headerData(TVeiculosCli::colPersonalizado, Qt::Horizontal).toString(), s("Nº da apólice"));
}

TEST_F(VeiculosCli, PainelEscondidoParaOBalcao)
{
    TPainelVeiculosCli painel(*b.dm);
    painel.show();
    painel.MostraCliente(1);
    EXPECT_FALSE(painel.isVisible());
    painel.MostraCliente(500);
    EXPECT_TRUE(painel.isVisible());
}

TEST_F(VeiculosCli, PainelExcluirPerguntaEApaga)
{
    veiculo(1, 500, "BBB1111", 10, 100);
    TPainelVeiculosCli painel(*b.dm);
    painel.MostraCliente(501);
    painel.Apagarveculo1Click();
    EXPECT_EQ(avisos(), QStringList{s("Nenhum veículo selecionado para ser excluído.")});

    painel.MostraCliente(500);
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    painel.BtnExcluirVec->click();
    EXPECT_EQ(avisos(), QStringList{s("Será excluído o veículo:UNO de placa:BBB1111.\r\nDeseja continuar?")});
    EXPECT_EQ(painel.Quantidade(), 1);

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    painel.Apagarveculo1Click();
    EXPECT_EQ(avisos().last(), s("O veículo foi excluído com sucesso."));
    EXPECT_EQ(painel.Quantidade(), 0);
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC")).toInt(), 0);
}

TEST_F(VeiculosCli, ExclusaoRecusadaPeloBancoDeixaOVeiculoSemAviso)
{
    veiculo(1, 500, "BBB1111", 10, 100);
    b.Sql(s("CREATE TABLE TST_USA_VEC (CM_CTR_VEC INTEGER REFERENCES TAB_CTR_CLI_VEC (CM_COD_CTR))"));
    b.Sql(s("INSERT INTO TST_USA_VEC VALUES (1)"));
    b.msg.respostas = {true};
    EXPECT_FALSE(TVeiculosCli(*b.dm).Exclui(1, s("UNO"), s("BBB1111")));
    EXPECT_EQ(avisos().size(), 1); // only the question
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC")).toInt(), 1);
}

TEST_F(VeiculosCli, VeiculoComOrdemDeServicoNaoEExcluido)
{
    veiculo(1, 500, "BBB1111", 10, 100);
    veiculo(2, 500, "CCC2222", 10, 100);
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_TIP_ORC, CM_COD_CLI, CM_CTR_VEC) VALUES (90, 1, 'OS', NULL, 500, 1)"));
    b.msg.respostas = {true, true};
    TVeiculosCli vc(*b.dm);
    EXPECT_FALSE(vc.Exclui(1, s("UNO"), s("BBB1111")));
    EXPECT_TRUE(vc.Exclui(2, s("UNO"), s("CCC2222")));
    EXPECT_EQ(valor(s("SELECT LIST(CM_COD_CTR) FROM TAB_CTR_CLI_VEC")).toString(), s("1"));
}

TEST_F(VeiculosCli, UltimaOSEDoVeiculoUltimoOrcamentoDeQualquerVeiculo)
{
    TVeiculosCli vc(*b.dm);
    EXPECT_EQ(vc.UltimaOS(500, 1), -1); // no documents yet
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_TIP_ORC, CM_COD_CLI, CM_CTR_VEC) VALUES (90, 1, 'OS', NULL, 500, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_TIP_ORC, CM_COD_CLI, CM_CTR_VEC) VALUES (91, 2, 'OS', NULL, 500, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_TIP_ORC, CM_COD_CLI, CM_CTR_VEC) VALUES (92, 3, 'OS', NULL, 500, 2)"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_TIP_ORC, CM_COD_CLI, CM_CTR_VEC) VALUES (93, 4, 'OC', 'CLI', 500, 2)"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_TIP_ORC, CM_COD_CLI, CM_CTR_VEC) VALUES (94, 5, 'OC', 'AVU', 500, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_TIP_ORC, CM_COD_CLI, CM_CTR_VEC) VALUES (95, 6, 'OS', NULL, 501, 1)"));
    EXPECT_EQ(vc.UltimaOS(500, 1), 91);
    EXPECT_EQ(vc.UltimaOS(500, 3), -1);
    EXPECT_EQ(vc.UltimoOrcamento(500), 93);
    EXPECT_EQ(vc.UltimoOrcamento(501), -1);
}

// A quick finder that picks customer 501, standing in for the real one.
class TFinderFalso : public QDialog {
public:
    TFinderFalso(TDMPrincipal&, QWidget* pai) : QDialog(pai) {}
    int exec() override
    {
        setProperty("escolha", QVariant::fromValue(TClienteBusca{iEscolha, {}}));
        return QDialog::Accepted;
    }
    int iEscolha = 501;
};

TEST_F(VeiculosCli, PainelTransferirVeiculo)
{
    veiculo(1, 500, "BBB1111", 10, 100);
    TPainelVeiculosCli painel(*b.dm);
    painel.MostraCliente(501);
    painel.ransferirveculo1Click();
    EXPECT_EQ(avisos(), QStringList{s("Nenhum veículo selecionado.")});

    Janelas::TEscopo escopo;
    // Nothing chosen in the finder: the vehicle keeps its customer.
    {
        const Janelas::TRegistro vazio(s("TFrmLoccli"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* {
            auto* d = new TFinderFalso(p, pai);
            d->iEscolha = -1;
            return d;
        });
        painel.MostraCliente(500);
        b.msg.respostas = {true};
        painel.ransferirveculo1Click();
        EXPECT_EQ(valor(s("SELECT CM_COD_CLI FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 1")).toInt(), 500);
        // nor does a code that is no customer
        EXPECT_FALSE(TVeiculosCli(*b.dm).Transfere(1, 999));
        EXPECT_EQ(valor(s("SELECT CM_COD_CLI FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 1")).toInt(), 500);
    }
    const Janelas::TRegistro finder(s("TFrmLoccli"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        return new TFinderFalso(p, pai);
    });
    painel.MostraCliente(500);
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    painel.ransferirveculo1Click();
    EXPECT_EQ(valor(s("SELECT CM_COD_CLI FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 1")).toInt(), 500);

    b.msg.ditas.clear();
    b.msg.respostas = {true, false};
    painel.ransferirveculo1Click();
    EXPECT_EQ(valor(s("SELECT CM_COD_CLI FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 1")).toInt(), 501);
    EXPECT_EQ(avisos(), (QStringList{s("Deseja transferir esse veículo para outro cliente?"), s("Veículo transferido com sucesso."),
                                     s("Deseja acessar a ficha do cliente para o qual foi transferido o veículo?")}));
    EXPECT_EQ(painel.Quantidade(), 0); // gone from the first customer's list

    // Yes to the last question: the register is asked to load the new owner.
    veiculo(2, 500, "CCC2222", 10, 100);
    painel.OrdenaVecs();
    int aberto = -1;
    QObject::connect(&painel, &TPainelVeiculosCli::AbreCliente, [&](int c) { aberto = c; });
    b.msg.respostas = {true, true};
    painel.ransferirveculo1Click();
    EXPECT_EQ(aberto, 501);
}

TEST_F(VeiculosCli, PainelNovaOSRecusas)
{
    cliente(502, "INATIVO LTDA", "False");
    veiculo(1, 502, "BBB1111", 10, 100);
    TPainelVeiculosCli painel(*b.dm);
    painel.MostraCliente(500);
    painel.BtnOsVecClick();
    painel.FazerumOramento1Click();
    EXPECT_EQ(avisos(), (QStringList{s("Nenhum veículo cadastrado para ser feita uma Ordem de serviço"),
                                     s("Nenhum veículo cadastrado para ser feito um orçamento de serviço")}));
    b.msg.ditas.clear();
    painel.MostraCliente(502);
    painel.BtnOsVecClick();
    EXPECT_EQ(avisos(), QStringList{s("Não é possivel abrir uma OS para um cliente INATIVO.")});
    // An active customer, but no order window in this program: the shortcut says so.
    b.Sql(s("UPDATE TAB_CAD_CLI SET CM_ATI_VO = NULL WHERE CM_COD_CLI = 502"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    painel.BtnOsVecClick();
    EXPECT_EQ(avisos().last(), s("Ordem de serviço não disponível."));

    painel.setCadFull(false);
    EXPECT_FALSE(painel.BtnOsVec->isEnabled());
    EXPECT_FALSE(painel.AbrirltimoOramento1->isEnabled());
    EXPECT_TRUE(painel.Apagarveculo1->isEnabled());
}

TEST_F(VeiculosCli, PainelNovaOSArmaOTimerDaJanelaPrincipalEFechaOCadastro)
{
    veiculo(1, 500, "BBB1111", 10, 100);
    veiculo(2, 500, "AAA2222", 20, 200);
    // The order and budget buttons are in the program once their openers are.
    const Janelas::TRegistroLancador os(s("BtnOS"), [](TLancamento&) {});
    const Janelas::TRegistroLancador orc(s("BtnOrcSv"), [](TLancamento&) {});
    TfrmPrincipal principal(*b.dm);
    QDialog cadastro(&principal);
    auto* painel = new TPainelVeiculosCli(*b.dm, &cadastro);
    cadastro.show();
    painel->MostraCliente(500);
    ASSERT_TRUE(painel->PosicionaPlaca(s("BBB")));
    int fechou = 0;
    QObject::connect(painel, &TPainelVeiculosCli::FechaCadastro, [&] {
        ++fechou;
        cadastro.accept();
    });

    b.msg.respostas = {false};
    painel->FazerumOramento1Click();
    EXPECT_FALSE(principal.timerEfetivaOrc->isActive());
    EXPECT_EQ(fechou, 0);

    b.msg.respostas = {true};
    painel->FazerumOramento1Click();
    EXPECT_TRUE(principal.timerEfetivaOrc->isActive());
    EXPECT_FALSE(principal.TimerEfetivaOS->isActive());
    principal.timerEfetivaOrc->stop();
    EXPECT_TRUE(principal.bOsVec);
    EXPECT_EQ(principal.clienteNovo.iCodCli, 500);
    EXPECT_EQ(principal.clienteNovo.iCodCtr, 1);
    EXPECT_EQ(fechou, 1);
    EXPECT_FALSE(cadastro.isVisible());
}

// The vehicle window the panel opens, read while it is up and cancelled.
int codCtrAberto(const std::function<void()>& acao)
{
    int aberto = -99;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<TFrmNovoCadVecCli*>(QApplication::activeModalWidget())) {
            aberto = d->iCodCtr;
            d->BtnCancelar->click();
        }
    });
    acao();
    return aberto;
}

TEST_F(VeiculosCli, PainelDuploCliqueOuLetraAbreOVeiculo)
{
    TPainelVeiculosCli painel(*b.dm);
    painel.MostraCliente(500);
    // An empty list: a new vehicle.
    EXPECT_EQ(codCtrAberto([&] { painel.DBGridVecCliDblClick(); }), -1);
    veiculo(4, 500, "BBB1111", 10, 100);
    painel.OrdenaVecs();
    EXPECT_EQ(codCtrAberto([&] { QTest::keyClick(painel.DBGridVecCli, Qt::Key_K); }), 4);
    // Other keys open nothing.
    EXPECT_EQ(codCtrAberto([&] { QTest::keyClick(painel.DBGridVecCli, Qt::Key_5); }), -99);
    EXPECT_EQ(codCtrAberto([&] { painel.cxButton12->click(); }), 4);
}

TEST_F(VeiculosCli, PainelNovoVeiculoPedeClienteSalvo)
{
    TPainelVeiculosCli painel(*b.dm);
    painel.BtnNovoVecClick();
    EXPECT_EQ(avisos(), QStringList{s("Nenhum CLIENTE selecionado para cadastrar um veículo.")});
    painel.MostraCliente(500);
    bool salvou = false;
    painel.ClienteEmEdicao = [] { return true; };
    painel.SalvaCliente = [&] {
        salvou = true;
        return false; // refused: nothing opens
    };
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    painel.BtnNovoVecClick();
    EXPECT_FALSE(salvou);
    b.msg.respostas = {true};
    painel.BtnNovoVecClick();
    EXPECT_TRUE(salvou);
    EXPECT_EQ(avisos().first(), s("Para cadastrar um veículo é preciso salvar o cadastro do cliente.\r\nDeseja salvar agora?"));
}


// ---- the windows --------------------------------------------------------------------------------

void escolhe(QComboBox* cmb, int codigo)
{
    cmb->setCurrentIndex(cmb->findData(codigo));
}

void entra(QWidget* w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

TEST_F(VeiculosCli, JanelaNovoVeiculoSalvaPelosCombos)
{
    TFrmNovoCadVecCli frm(*b.dm);
    frm.iCodCli = 500;
    frm.iCodCtr = -1;
    frm.show();
    EXPECT_EQ(frm.CmbMontadora->itemText(0), s("SELECIONE"));
    EXPECT_EQ(frm.CmbMontadora->count(), 3);
    EXPECT_FALSE(frm.EdtPersonalizado->isVisibleTo(&frm));
    // The model box without a maker sends the user back.
    entra(frm.CmbModelo);
    EXPECT_EQ(avisos(), QStringList{s("Defina uma MONTADORA antes de selecionar um MODELO, ou, clique no botão: LUPA para "
                                      "pesquisar o MODELO.")});
    // Dropping the maker list down: "SELECIONE" gives way, the makers are read again.
    b.Sql(s("INSERT INTO TAB_MONTADORA VALUES (30, 'CHEVROLET')"));
    frm.CmbMontadora->showPopup();
    EXPECT_TRUE(frm.CmbMontadora->currentText().isEmpty());
    EXPECT_EQ(frm.CmbMontadora->count(), 4);
    frm.CmbMontadora->hidePopup();
    escolhe(frm.CmbMontadora, 10);
    frm.CmbMontadoraExit();
    EXPECT_EQ(frm.CmbModelo->count(), 3); // SELECIONE, PALIO, UNO
    // Dropping it down again keeps the maker shown and chosen.
    frm.CmbMontadora->showPopup();
    frm.CmbMontadora->hidePopup();
    frm.CmbMontadoraExit();
    EXPECT_EQ(frm.CmbMontadora->currentText(), s("FIAT"));
    EXPECT_EQ(frm.CmbModelo->count(), 3);
    escolhe(frm.CmbModelo, 100);
    frm.CmbModeloExit();
    EXPECT_EQ(frm.CmbVersao->count(), 2);
    escolhe(frm.CmbVersao, 1000);
    frm.CmbVersaoExit();
    // An unregistered colour typed in the box: no colour, notice D.
    b.msg.ditas.clear();
    frm.CmbCor->setEditText(s("VERDE"));
    frm.CmbCorExit();
    ASSERT_EQ(avisos().size(), 1);
    EXPECT_TRUE(avisos()[0].startsWith(s("Necessário selecionar uma COR cadastrada.")));
    EXPECT_EQ(frm.CmbCor->currentIndex(), 0);
    escolhe(frm.CmbMotor, 1);
    QTest::keyClicks(frm.EdtPlaca, s("abc1d23"));
    EXPECT_EQ(frm.EdtPlaca->text(), s("ABC1D23"));
    frm.EdtAnoModelo->setText(s("99"));
    frm.BtnSalvar->click();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    ASSERT_GT(frm.iCodCtr, 0);
    EXPECT_EQ(valor(s("SELECT CM_ANO_MODELO FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"), {frm.iCodCtr}).toInt(), 1999);
    EXPECT_EQ(valor(s("SELECT CM_VERSAO || '/' || CM_MTR_VEC || '/' || CM_COD_COR FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"),
                    {frm.iCodCtr})
                  .toString(),
              s("MILLE 1.0/1.0 FIRE/-1"));
}

// A maker without models (a new installation ships none): choosing it says where the model is
// added, and the focus goes to that register's button.
TEST_F(VeiculosCli, MontadoraSemModelosDizOndeCadastrarOModelo)
{
    b.Sql(s("INSERT INTO TAB_MONTADORA VALUES (30, 'CHEVROLET')"));
    TFrmNovoCadVecCli frm(*b.dm);
    frm.iCodCli = 500;
    frm.iCodCtr = -1;
    frm.show();
    b.msg.ditas.clear();
    escolhe(frm.CmbMontadora, 30);
    frm.CmbMontadoraExit();
    EXPECT_EQ(avisos(), QStringList{s("Nenhum MODELO cadastrado para a MONTADORA: CHEVROLET.\rClique no botão: CADASTRO DE "
                                      "VEÍCULOS DO SISTEMA - para cadastrar o modelo.")});
    QApplication::processEvents();
    EXPECT_TRUE(frm.BtnCadVecSistema->hasFocus() || QApplication::focusWidget() == frm.BtnCadVecSistema ||
                frm.focusWidget() == frm.BtnCadVecSistema);
    // A maker with models says nothing.
    b.msg.ditas.clear();
    escolhe(frm.CmbMontadora, 10);
    frm.CmbMontadoraExit();
    EXPECT_EQ(avisos(), QStringList{});
}

TEST_F(VeiculosCli, JanelaAlterarMostraOsCodigosEMantemAbertaSemOsBotoes)
{
    veiculo(7, 500, "OLD1234", 10, 100, 1000, 2);
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_ADD_PERSONALIZADO = 'S', CM_TIT_PERSONALIZADO = 'Apólice'"));
    TFrmNovoCadVecCli frm(*b.dm);
    frm.setProperty("iCodCli", 500);
    frm.setProperty("iCodCtr", 7);
    frm.show();
    EXPECT_EQ(frm.CmbMontadora->currentText(), s("FIAT"));
    EXPECT_EQ(frm.CmbModelo->currentText(), s("UNO"));
    EXPECT_EQ(frm.CmbVersao->currentText(), s("MILLE 1.0"));
    EXPECT_EQ(frm.CmbCor->currentText(), s("AZUL"));
    EXPECT_EQ(frm.EdtPlaca->text(), s("OLD1234"));
    EXPECT_TRUE(frm.EdtPersonalizado->isVisibleTo(&frm));
    EXPECT_EQ(frm.LblPersonalizado->text(), s("Apólice"));
    // Another maker: model and version are gone, and the save says so.
    escolhe(frm.CmbMontadora, 20);
    frm.CmbMontadoraExit();
    EXPECT_EQ(frm.CmbModelo->currentText(), s("SELECIONE"));
    frm.BtnSalvar->click();
    EXPECT_EQ(avisos(), QStringList{s("Necessário selecionar o modelo.")});
    EXPECT_TRUE(frm.isVisible());
    // Alt+F4 keeps it open.
    b.msg.ditas.clear();
    frm.close();
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(avisos(), QStringList{s("Utilize os botões ADICIONAR ou CANCELAR.")});
    frm.BtnCancelar->click();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(valor(s("SELECT CM_COD_MONTADORA FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 7")).toInt(), 10);
}

TEST_F(VeiculosCli, SelecionaVecFiltraEDevolveOVeiculo)
{
    veiculo(1, 500, "ABC1234", 10, 100);
    veiculo(2, 500, "XYZ9876", 20, 200);
    veiculo(3, 501, "ABC5555", 10, 100);
    TFrmSelecionaVec frm(*b.dm);
    frm.iCodCli = 500;
    frm.show();
    EXPECT_EQ(frm.QryVec->rowCount(), 2);
    entra(frm.EdtVeiculo);
    frm.EdtVeiculo->setText(s("UNO"));
    EXPECT_EQ(frm.QryVec->rowCount(), 1);
    // Entering the plate box empties the others: every vehicle whose plate holds the text.
    entra(frm.EdtPlaca);
    EXPECT_TRUE(frm.EdtVeiculo->text().isEmpty());
    frm.EdtPlaca->setText(s("98"));
    ASSERT_EQ(frm.QryVec->rowCount(), 1);
    EXPECT_TRUE(avisos().isEmpty());
    frm.EdtPlaca->setText(s("555"));
    EXPECT_EQ(avisos(), QStringList{s("Nenhum veículo encontrado")});
    b.msg.ditas.clear();
    frm.BtnFazerOS->click();
    EXPECT_EQ(avisos(), QStringList{s("Nenhum veículo selecionado.")});
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(frm.Escolha().isValid()); // refused: nothing chosen

    frm.EdtPlaca->setText(s("98"));
    QTest::keyClick(frm.DBGridVec, Qt::Key_Return);
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(frm.Escolha().toInt(), 2);
}

// A window standing in for another part's: runs `ao` when shown and closes with OK.
class TJanelaFalsa : public QDialog {
public:
    TJanelaFalsa(QWidget* pai, std::function<void(QDialog&)> ao) : QDialog(pai), m_ao(std::move(ao)) {}
    int exec() override
    {
        m_ao(*this);
        return QDialog::Accepted;
    }
    std::function<void(QDialog&)> m_ao;
};

TEST_F(VeiculosCli, LupaTrazMontadoraEModeloDaPesquisa)
{
    Janelas::TEscopo escopo;
    const Janelas::TRegistro pesquisa(s("TFrmPesqVec"), [](TDMPrincipal&, QWidget* pai) -> QDialog* {
        return new TJanelaFalsa(pai, [](QDialog& d) {
            d.setProperty("iCodMontadora", 20);
            d.setProperty("iCodModelo", 200);
        });
    });
    TFrmNovoCadVecCli frm(*b.dm);
    frm.iCodCli = 500;
    frm.show();
    frm.ImgPesqVecClick();
    EXPECT_EQ(frm.CmbMontadora->currentText(), s("VOLKSWAGEN"));
    EXPECT_EQ(frm.CmbModelo->currentText(), s("GOL"));
    EXPECT_EQ(frm.CmbVersao->count(), 2); // blank and G5 1.6
    frm.EdtPlaca->setText(s("GOL0001"));
    frm.BtnSalvar->click();
    EXPECT_EQ(valor(s("SELECT CM_MONTADORA || '/' || CM_MODELO FROM TAB_CTR_CLI_VEC WHERE CM_PLC_VEC = 'GOL0001'")).toString(),
              s("VOLKSWAGEN/GOL"));
    // The vehicle attributes register is not in this program: a notice, nothing else.
    b.msg.ditas.clear();
    frm.BtnCadEspecificacoesClick();
    EXPECT_EQ(avisos(), QStringList{s("Essa função não está disponível nesta versão do sistema.")});
}

TEST_F(VeiculosCli, ListaDoClienteECadastroDoCliente)
{
    veiculo(1, 500, "BBB1111", 10, 100);
    Janelas::TEscopo escopo;
    TFrmCadVecCli frm(*b.dm);
    frm.iCodCli = 501;
    frm.show();
    EXPECT_EQ(frm.EdtRazSoc->text(), s("MARIA SOUZA"));
    EXPECT_EQ(frm.EdtCnpjCpf->text(), s("123.456.789-09"));
    EXPECT_EQ(frm.QryVecCli->rowCount(), 0);
    frm.BtnAlterarClick();
    EXPECT_EQ(avisos(), QStringList{s("Nenhum veículo selecionado para ser excluído.")});
    // Without the customer register in the program its button is not there for anyone.
    b.msg.ditas.clear();
    frm.BtnCadClienteClick();
    EXPECT_EQ(avisos(), QStringList{s("Usuário logado não tem acesso ao cadastro do cliente.")});

    double aberto = -1;
    const Janelas::TRegistro cadastro(s("TFrmNovoCadcli"), [&](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        return new TJanelaFalsa(pai, [&](QDialog& d) {
            aberto = d.property("iCodAbre").toDouble();
            QSqlQuery q(p.DBAUTO());
            q.exec(s("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = 'MARIA SOUZA SANTOS' WHERE CM_COD_CLI = 501"));
        });
    });
    frm.BtnCadClienteClick();
    EXPECT_EQ(aberto, 501.0);
    EXPECT_EQ(frm.EdtRazSoc->text(), s("MARIA SOUZA SANTOS")); // the header is read again
}

// A new installation ships makers but no models: the vehicle box must still let the user reach
// the system vehicle register, by mouse and by keyboard, add the model there and then pick it.
TEST(VeiculosCliNovaInstalacao, CadastroDoSistemaAbreSemModeloEOModeloNovoApareceNaLista)
{
    TTesteBanco b;
    Janelas::TEscopo escopo;
    int aberturas = 0;
    const Janelas::TRegistro cadastro(s("TFrmNovoCadVec"), [&](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        return new TJanelaFalsa(pai, [&](QDialog&) {
            ++aberturas;
            // What the register's "Novo veículo" writes: a model and a version of the first maker.
            QSqlQuery q(p.DBAUTO());
            q.exec(s("INSERT INTO TAB_MODELO_VEICULO SELECT FIRST 1 9001, 'MODELO NOVO', CM_COD_MONTADORA FROM "
                     "TAB_MONTADORA ORDER BY CM_MONTADORA"));
            q.exec(s("INSERT INTO TAB_VERSAO_VEICULO SELECT 9002, 'VERSAO NOVA', CM_COD_MONTADORA, 9001 FROM "
                     "TAB_MODELO_VEICULO WHERE CM_COD_MODELO = 9001"));
        });
    });
    TFrmNovoCadVecCli frm(*b.dm);
    frm.iCodCli = -1;
    frm.iCodCtr = -1;
    frm.show();
    QApplication::setActiveWindow(&frm);
    ASSERT_GT(frm.CmbMontadora->count(), 1);
    EXPECT_EQ(frm.CmbModelo->count(), 1); // only "SELECIONE"

    // By keyboard: past the empty model box the notice sends the user to the register's button,
    // not back into a box with nothing to choose.
    frm.CmbMontadora->setFocus();
    frm.CmbMontadora->setCurrentIndex(1);
    QTest::keyClick(frm.CmbMontadora, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), frm.CmbModelo);
    ASSERT_EQ(frm.CmbModelo->count(), 1);
    QTest::keyClick(frm.CmbModelo, Qt::Key_Return);
    QApplication::processEvents();
    // Told once, when the maker was chosen, that it has no model and where one is added.
    ASSERT_EQ(b.msg.Textos().size(), 1);
    EXPECT_TRUE(b.msg.Textos().at(0).startsWith(s("Nenhum MODELO cadastrado para a MONTADORA: "))) << b.msg.Textos().at(0).toStdString();
    ASSERT_EQ(QApplication::focusWidget(), frm.BtnCadVecSistema);
    QTest::keyClick(frm.BtnCadVecSistema, Qt::Key_Space);
    EXPECT_EQ(aberturas, 1);

    // Back from the register, the maker's new model is there to be chosen.
    frm.CmbMontadora->setCurrentIndex(1);
    frm.CmbMontadoraExit();
    EXPECT_NE(frm.CmbModelo->findText(s("MODELO NOVO")), -1);

    // By mouse, from the model box, the register opens too.
    b.msg.ditas.clear();
    frm.CmbModelo->setFocus();
    QTest::mouseClick(frm.BtnCadVecSistema, Qt::LeftButton);
    EXPECT_EQ(aberturas, 2);
    EXPECT_TRUE(b.msg.Textos().isEmpty());
}

} // namespace
