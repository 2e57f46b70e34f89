// The service-order receipts window on a fresh database: the rules a typed row passes, the
// received amount and receipt status stored with each row, keys from the payment generator, the
// good-for question on settling, deletions with what goes along, the slip refusals, and the
// window driven offscreen.
#include "../orders/BaseOs.h"
#include "online/FrmEnviodeEmail.h"
#include "receivables/FrmParcelaCard.h"
#include "receivables/FrmPgtOs.h"
#include "receivables/ListaPgtOs.h"
#include "receivables/PgtOs.h"
#include "slips/FrmEmiteBoleto.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "ui/FrmCadastro.h"
#include "context/Janelas.h"
#include "support/Janela.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

constexpr int kCliFrmPgtOsTest = 21;
constexpr int kOsFrmPgtOsTest = 61;

class TFixtureFrmPgtOsTest : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_MAIL_CLI, CM_MAIL2_CLI, CM_CID_CLI) "
                     "VALUES (?, 'AUTO CENTER SUL', '', 'sul@oficina.com', 'CURITIBA')"),
                {kCliFrmPgtOsTest});
        Os(b, kOsFrmPgtOsTest, s("EM ABERTO"), 300);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = ?, CM_NUM_OS = 512, CM_VEC = 'UNO MILLE', CM_PLC_VEC = 'AAA1B22' "
                     "WHERE CM_COD_OS = ?"),
                {kCliFrmPgtOsTest, kOsFrmPgtOsTest});
        Executa(b, s("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_COD_CLI, CM_VAL_TOT, CM_TOT_PGO, CM_DIV_RST) "
                     "VALUES (1, ?, ?, 300, 0, 300)"),
                {kOsFrmPgtOsTest, kCliFrmPgtOsTest});
        Executa(b, s("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_BND_CARD, CM_TIP_CARD, CM_TAR_IFA, CM_RCB_DIA) "
                     "VALUES (3, 'VISA', 'CRÉDITO', 2, '30;')"));
    }
    // A card row as the card dialog leaves it.
    int Cartao(double valor, const QDate& bomPara, const QDate& data = QDate())
    {
        const int chave = b.dm->GeraSequence(QString(), s("GEN_COD_PGT"));
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CLI, CM_COD_OS, CM_BAX_PGT, "
                     "CM_DAT_PGT, CM_BOM_PAR, CM_COD_CARD, CM_BND_CARD, CM_TIP_CARD, CM_TAR_IFA, CM_LAN_FLX) "
                     "VALUES (?, 'CAR', ?, ?, ?, 'N', ?, ?, 3, 'VISA', 'CRÉDITO', 2, 'S')"),
                {chave, valor, kCliFrmPgtOsTest, kOsFrmPgtOsTest,
                 QDateTime(data.isValid() ? data : b.dm->DataServidor(), QTime(0, 0)), bomPara});
        return chave;
    }
    QString Estado()
    {
        return Linhas(b, s("SELECT C.CM_TOT_PGO, C.CM_DIV_RST, COALESCE(O.CM_STA_TUS, '') FROM TAB_CTR_PGT C "
                           "JOIN TAB_CAD_OS O ON O.CM_COD_OS = C.CM_COD_OS"))
            .value(0);
    }
    // A typed row of the list: the values set, then stored through the rules.
    bool Digita(TListaPgtOs& l, const QList<QPair<const char*, QVariant>>& valores)
    {
        EXPECT_TRUE(l.Novo());
        for (const auto& [campo, valor] : valores)
            l.Cadastro().DefineValor(s(campo), valor);
        return l.Salva();
    }
};

} // namespace

// Each rule refuses with its own notice and keeps the row pending; a cheque number loses its
// leading zeros; a slip the system did not issue keeps no fee.
TEST_F(TFixtureFrmPgtOsTest, RegrasDasLinhas)
{
    const QDate hoje = b.dm->DataServidor();
    struct TCaso {
        const char* tipo;
        QList<QPair<const char*, QVariant>> valores;
        const char* msg; // null: stored
    };
    const QList<TCaso> casos = {
        {"DIN", {{"CM_VAL_PGT", s("0,00")}}, "O valor do recebimento deve ser maior que zero."},
        {"DIN", {{"CM_VAL_PGT", s("abc")}}, "O valor do recebimento deve ser maior que zero."},
        {"CHQ", {{"CM_VAL_PGT", 0.0}}, "O valor do recebimento em CHEQUE deve ser maior que zero."},
        {"BLT", {{"CM_VAL_PGT", -5.0}}, "O valor do recebimento em BOLETO deve ser maior que zero."},
        {"DIN", {{"CM_VAL_PGT", 10.0}, {"CM_DAT_PGT", QVariant()}}, "A data do recebimento deve ser preenchida."},
        {"CHQ", {{"CM_VAL_PGT", 10.0}, {"CM_BOM_PAR", QVariant()}}, "A data de BOM PARA do recebimento deve ser preenchida."},
        {"BLT", {{"CM_VAL_PGT", 10.0}, {"CM_BOM_PAR", hoje.addDays(-1)}},
         "A data de BOM PARA não pode ser menor que a data de recebimento."},
        {"CHQ", {{"CM_VAL_PGT", 10.0}, {"CM_NUM_CHQ", s("45A")}}, "Numero do cheque invalido, digite apenas numeros."},
        {"CHQ", {{"CM_VAL_PGT", s("12,50")}, {"CM_NUM_CHQ", s(" 00045 ")}, {"CM_NUM_AGC", s("0321")}}, nullptr},
        {"BLT", {{"CM_VAL_PGT", 20.0}, {"CM_TAR_BLT", 3.5}, {"CM_DES_CNT", 1.0}, {"CM_NUM_CHQ", s("998877")}}, nullptr},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + (c.msg ? c.msg : "stored"));
        b.msg.ditas.clear();
        TListaPgtOs l(*b.dm, kOsFrmPgtOsTest, s(c.tipo));
        l.Abre();
        const int antes = l.Cadastro().QuantidadeGravada();
        EXPECT_EQ(Digita(l, c.valores), c.msg == nullptr);
        if (c.msg) {
            EXPECT_EQ(b.msg.Textos(), QStringList{s(c.msg)});
            EXPECT_EQ(b.msg.ditas.value(0).titulo, s("Aviso"));
            EXPECT_TRUE(l.Pendente());
        } else {
            EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s("\n")).toStdString();
            EXPECT_EQ(l.Cadastro().QuantidadeGravada(), antes + 1);
        }
    }
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_PGT, CM_VAL_PGT, CM_NUM_CHQ, CM_NUM_AGC, CM_COD_CLI, CM_LAN_FLX, CM_BAX_PGT, "
                          "CM_COD_BCO, CM_TAR_BLT, CM_DES_CNT, CAST(CM_DAT_PGT AS TIME) FROM TAB_PGT_VND "
                          "WHERE CM_COD_OS = ? ORDER BY CM_COD_PGT"),
                     {kOsFrmPgtOsTest}),
              (QStringList{s("CHQ|12.50|45|0321|21|S|N|1|-|-|00:00:00.000"), s("BLT|20.00|998877|-|21|S|N|1|0.00|0.00|00:00:00.000")}));
}

// The order of 300,00: settled cash 100,00, unsettled cash 50,00 and a card of 150,00 give
// 250,00 received and "PD"; settling the 50,00 gives 300,00 and "OK"; rows typed take their keys
// from the payment generator even when it stands far above the largest key; a deleted row takes
// its finance entry along; deleting the last row empties the status.
TEST_F(TFixtureFrmPgtOsTest, RecebidoStatusEChaves)
{
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_OS) VALUES (7, 'DIN', 1, -5)"));
    const int gerador = b.dm->GeraSequence(QString(), s("GEN_COD_PGT"));
    Linhas(b, s("SELECT GEN_ID(GEN_COD_PGT, 500) FROM RDB$DATABASE")); // read, so that it runs

    TListaPgtOs din(*b.dm, kOsFrmPgtOsTest, s("DIN"));
    din.Abre();
    ASSERT_TRUE(Digita(din, {{"CM_VAL_PGT", s("100,00")}}));
    const int chave100 = din.Cadastro().UltimaChave();
    EXPECT_GT(chave100, gerador + 500);
    EXPECT_EQ(Estado(), s("0.00|300.00|PD"));
    ASSERT_TRUE(din.AlternaMarca(0, s("CM_BAX_PGT")));
    ASSERT_TRUE(Digita(din, {{"CM_VAL_PGT", 50.0}}));
    EXPECT_GT(din.Cadastro().UltimaChave(), chave100);
    Cartao(150, b.dm->DataServidor());
    TPgtOs(*b.dm, kOsFrmPgtOsTest).RecalcDivOS();
    EXPECT_EQ(Estado(), s("250.00|50.00|PD"));

    b.msg.ditas.clear();
    ASSERT_TRUE(din.AlternaMarca(1, s("CM_BAX_PGT")));
    EXPECT_EQ(Estado(), s("300.00|0.00|OK"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // The flow flag is stored at once too.
    ASSERT_TRUE(din.AlternaMarca(1, s("CM_LAN_FLX")));
    EXPECT_EQ(Linhas(b, s("SELECT CM_LAN_FLX FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {din.Cadastro().ChaveEm(1)}),
              QStringList{s("N")});

    // A finance entry of the settled 100,00 goes with its payment.
    Executa(b, s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_PGT, CM_VALOR, CM_STA_TUS) VALUES (900, ?, 100, 'PAGO')"),
            {chave100});
    ASSERT_TRUE(din.Cadastro().Posiciona(0));
    EXPECT_TRUE(din.EstornaAtual());
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA = 900")), 0);
    EXPECT_EQ(Estado(), s("200.00|100.00|PD"));
    EXPECT_TRUE(din.EstornaAtual());
    TListaPgtOs car(*b.dm, kOsFrmPgtOsTest, s("CAR"));
    car.Abre();
    EXPECT_TRUE(car.EstornaAtual());
    EXPECT_EQ(Estado(), s("0.00|300.00|"));
    EXPECT_FALSE(car.EstornaAtual());
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = 7")), 1);
}

// Settling a card whose good-for date is tomorrow asks; No keeps tomorrow, Yes takes today, and a
// receipt date after today is then refused. Settling a row already settled asks nothing.
TEST_F(TFixtureFrmPgtOsTest, BomParaAoBaixar)
{
    const QDate hoje = b.dm->DataServidor();
    const QString pergunta =
        s("ATENÇÃO! A data de BOM PARA é diferente de hoje. Deseja utilizar a data de hoje no campo BOM PARA?");
    const int nao = Cartao(100, hoje.addDays(1));
    const int sim = Cartao(100, hoje.addDays(5));
    const int depois = Cartao(50, hoje.addDays(3), hoje.addDays(2));
    TListaPgtOs car(*b.dm, kOsFrmPgtOsTest, s("CAR"));
    car.Abre();
    struct TCaso {
        int linha;
        bool resposta;
        bool grava;
        QString bomPara;
    };
    const TCaso casos[] = {{0, false, true, hoje.addDays(1).toString(Qt::ISODate)},
                           {1, true, true, hoje.toString(Qt::ISODate)},
                           {2, true, false, hoje.addDays(3).toString(Qt::ISODate)}};
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.linha);
        b.msg.ditas.clear();
        b.msg.respostas = {c.resposta};
        EXPECT_EQ(car.AlternaMarca(c.linha, s("CM_BAX_PGT")), c.grava);
        ASSERT_GE(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].texto, pergunta);
        EXPECT_EQ(b.msg.ditas[0].titulo, s("Pergunta"));
        if (!c.grava) {
            EXPECT_EQ(b.msg.Textos().value(1), s("A data de BOM PARA não pode ser menor que a data de RECEBIMENTO."));
            car.Cadastro().Cancela();
        }
    }
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_PGT, CM_BAX_PGT, CM_BOM_PAR, CM_VAL_CARD FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'CAR' "
                          "ORDER BY CM_COD_PGT")),
              (QStringList{QStringLiteral("%1|S|%2|98.00").arg(nao).arg(hoje.addDays(1).toString(Qt::ISODate)),
                           QStringLiteral("%1|S|%2|98.00").arg(sim).arg(hoje.toString(Qt::ISODate)),
                           QStringLiteral("%1|N|%2|-").arg(depois).arg(hoje.addDays(3).toString(Qt::ISODate))}));
    // Turning the flag back and forth on a settled row: no question.
    b.msg.ditas.clear();
    EXPECT_TRUE(car.AlternaMarca(0, s("CM_LAN_FLX")));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // A card whose brand left the register is refused.
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_BND_CARD = 'ELO' WHERE CM_COD_PGT = ?"), {nao});
    car.Abre();
    EXPECT_FALSE(car.AlternaMarca(0, s("CM_LAN_FLX")));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Selecione uma bandeira cadastrada.")});
}

// A slip the system issued cannot be changed here; only such a slip is reprinted, through the
// issuing window this program does not have yet; the issuing window gets the order's data.
TEST_F(TFixtureFrmPgtOsTest, BoletosEmitidos)
{
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CLI, CM_COD_OS, CM_BAX_PGT, "
                 "CM_DAT_PGT, CM_BOM_PAR, CM_NOS_NUM) VALUES (GEN_ID(GEN_COD_PGT, 1), 'BLT', 80, ?, ?, 'N', "
                 "CURRENT_TIMESTAMP, CURRENT_DATE, '00012345')"),
            {kCliFrmPgtOsTest, kOsFrmPgtOsTest});
    TListaPgtOs blt(*b.dm, kOsFrmPgtOsTest, s("BLT"));
    blt.Abre();
    EXPECT_FALSE(blt.AlternaMarca(0, s("CM_BAX_PGT")));
    EXPECT_EQ(b.msg.Textos(), QStringList{TListaPgtOs::kMsgBoletoEmitido()});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'S'")), 0);

    TPgtOs os(*b.dm, kOsFrmPgtOsTest);
    b.msg.ditas.clear();
    EXPECT_EQ(os.ReimprimeBoleto(nullptr, s("  "), true), -1);
    // the slip's issued row is not there: told, and the window closes unseen
    EXPECT_EQ(os.ReimprimeBoleto(nullptr, s("00012345"), true), int(QDialog::Rejected));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Só é possivel reimprimir boletos já emitidos."),
                                           s("Boleto não foi encontrado, favor apagar o pagamento em boleto e gerar novamente.")}));

    Executa(b, s("UPDATE TAB_CTR_PGT SET CM_DIV_RST = 123.4"));
    QMap<QString, QVariant> p;
    for (const auto& [nome, valor] : os.PropriedadesBoleto(false, false))
        p.insert(s(nome), valor);
    EXPECT_EQ(p.value(s("sEmail")).toString(), s("sul@oficina.com"));
    EXPECT_EQ(p.value(s("EdtRazSoc")).toString(), s("AUTO CENTER SUL"));
    EXPECT_EQ(p.value(s("EdtCid")).toString(), s("CURITIBA"));
    EXPECT_EQ(p.value(s("EdtValorBoleto")).toString(), s("123,40"));
    EXPECT_EQ(p.value(s("EdtLinha2")).toString(), s("REF. OS NR:512 Veiculo:UNO MILLE Placa:AAA1B22"));
    EXPECT_EQ(p.value(s("DateVenc")).toDate(), b.dm->DataServidor());
    EXPECT_TRUE(p.value(s("bPgtOS")).toBool());
    EXPECT_FALSE(p.value(s("bPgtCart")).toBool());
    EXPECT_FALSE(p.value(s("bAltData")).toBool());
    p.clear();
    for (const auto& [nome, valor] : os.PropriedadesBoleto(true, true))
        p.insert(s(nome), valor);
    EXPECT_EQ(p.value(s("sEmail")).toString(), QString());
    EXPECT_EQ(p.value(s("EdtLinha2")).toString(), s("REFERENTE A OS NR:512 Veiculo:UNO MILLE Placa:AAA1B22"));

    // Reversing the slip deletes it with its issued-slip and remittance rows and the
    // recalculation.
    const int iCodBlt = blt.Cadastro().ChaveEm(0);
    Executa(b, s("INSERT INTO TAB_BLT_EMI (CM_COD_EMI, CM_NOS_NUM) VALUES (NEXT VALUE FOR GEN_COD_BLT_EMI, '00012345')"));
    Executa(b, s("INSERT INTO TAB_BLT_EMI (CM_COD_EMI, CM_NOS_NUM) VALUES (NEXT VALUE FOR GEN_COD_BLT_EMI, '00099999')"));
    Executa(b, s("INSERT INTO TAB_CTR_BLT_REM (CM_COD_CTR_REM, CM_COD_REM, CM_COD_PGT_VND) VALUES (1, 1, ?)"), {iCodBlt});
    b.msg.ditas.clear();
    EXPECT_TRUE(blt.EstornaAtual());
    EXPECT_EQ(Linhas(b, s("SELECT CM_NOS_NUM FROM TAB_BLT_EMI")), QStringList{s("00099999")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_BLT_REM")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_OS = ?"), {kOsFrmPgtOsTest}), 0);
    EXPECT_EQ(Estado(), s("0.00|300.00|"));
    // All the order's slips reversed at once take their issued slips along, no other order's.
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_OS, CM_NOS_NUM) "
                 "VALUES (GEN_ID(GEN_COD_PGT, 1), 'BLT', 10, ?, '00099999')"),
            {kOsFrmPgtOsTest});
    Executa(b, s("INSERT INTO TAB_BLT_EMI (CM_COD_EMI, CM_NOS_NUM) VALUES (NEXT VALUE FOR GEN_COD_BLT_EMI, '00077777')"));
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_OS, CM_NOS_NUM) "
                 "VALUES (GEN_ID(GEN_COD_PGT, 1), 'BLT', 10, -9, '00077777')"));
    b.msg.respostas = {true};
    EXPECT_EQ(os.EstornaTipo(s("BLT")), 1);
    EXPECT_EQ(Linhas(b, s("SELECT CM_NOS_NUM FROM TAB_BLT_EMI")), QStringList{s("00077777")});
    b.msg.ditas.clear();
    // "Gerar Boleto": the issuing window with the order's balance, the order recalculated after it.
    QString valor, linha2;
    // an agreement to issue under (without one the window first opens the settings)
    Executa(b, s("INSERT INTO TAB_CFG_BLT (CM_COD_CFG, CM_NOM_CFG, CM_COD_BCO, CM_COD_BCO_CTA) VALUES (1, 'ITAU', '341', 1)"));
    QuandoAbrir<TFrmEmiteBoleto>([&](TFrmEmiteBoleto* e) {
        valor = e->EdtValorBoleto->text();
        linha2 = e->EdtLinha2->text();
        e->reject();
    });
    EXPECT_EQ(os.GeraBoleto(nullptr, false), int(QDialog::Rejected));
    EXPECT_EQ(linha2, s("REF. OS NR:512 Veiculo:UNO MILLE Placa:AAA1B22"));
    EXPECT_FALSE(valor.isEmpty());
}

// A cheque handed to a supplier and a slip the bank paid are money gone on or come in: neither is
// edited nor reversed here, one by one or with its whole kind; the others of the kind still go.
TEST_F(TFixtureFrmPgtOsTest, ChequeDeFornecedorEBoletoPagoNaoSaoEstornados)
{
    const auto linha = [&](const char* tipo, double valor, const char* baixa, const char* chqPgt, const char* nosNum) {
        const int chave = b.dm->GeraSequence(QString(), s("GEN_COD_PGT"));
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CLI, CM_COD_OS, CM_BAX_PGT, "
                     "CM_DAT_PGT, CM_BOM_PAR, CM_CHQ_PGT, CM_NOS_NUM, CM_COD_BCO) VALUES (?, ?, ?, ?, ?, ?, CURRENT_TIMESTAMP, "
                     "CURRENT_DATE, ?, ?, 1)"),
                {chave, s(tipo), valor, kCliFrmPgtOsTest, kOsFrmPgtOsTest, s(baixa), s(chqPgt), s(nosNum)});
        return chave;
    };
    const int usado = linha("CHQ", 50, "S", "S", "");
    linha("CHQ", 30, "N", "N", "");
    const int pago = linha("BLT", 80, "S", "N", "00012345");
    const int emAberto = linha("BLT", 20, "N", "N", "00012346");
    Executa(b, s("INSERT INTO TAB_BLT_EMI (CM_COD_EMI, CM_NOS_NUM) VALUES (NEXT VALUE FOR GEN_COD_BLT_EMI, '00012345')"));
    Executa(b, s("INSERT INTO TAB_BLT_EMI (CM_COD_EMI, CM_NOS_NUM) VALUES (NEXT VALUE FOR GEN_COD_BLT_EMI, '00012346')"));
    const auto restam = [&] {
        return Linhas(b, s("SELECT CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_OS = ? ORDER BY CM_COD_PGT"),
                      {kOsFrmPgtOsTest});
    };

    TListaPgtOs chq(*b.dm, kOsFrmPgtOsTest, s("CHQ"));
    chq.Abre();
    ASSERT_EQ(chq.Cadastro().ChaveEm(0), usado);
    EXPECT_FALSE(chq.AlternaMarca(0, s("CM_BAX_PGT")));
    EXPECT_EQ(b.msg.Textos(), QStringList{TListaPgtOs::kMsgChequeFornecedor()});

    TPgtOs os(*b.dm, kOsFrmPgtOsTest);
    for (const int chave : {usado, pago}) {
        b.msg.ditas.clear();
        EXPECT_FALSE(os.EstornaPagamento(chave));
        EXPECT_EQ(b.msg.Textos(), QStringList{TPgtOs::kMsgPoupado()});
    }
    EXPECT_EQ(restam(), (QStringList{s("CHQ|50.00|S"), s("CHQ|30.00|N"), s("BLT|80.00|S"), s("BLT|20.00|N")}));

    // The whole kind: the open cheque and the open slip go (that slip's issued row with it), the
    // others stay and are told.
    for (const char* tipo : {"CHQ", "BLT"}) {
        SCOPED_TRACE(tipo);
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_EQ(os.EstornaTipo(s(tipo)), 1);
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.msg.ditas.last().texto,
                  s("1 recebimento(s) não foram estornados: utilizados em PAGAMENTO DE FORNECEDOR ou BOLETOS já pagos."));
    }
    EXPECT_EQ(restam(), (QStringList{s("CHQ|50.00|S"), s("BLT|80.00|S")}));
    EXPECT_EQ(Linhas(b, s("SELECT CM_NOS_NUM FROM TAB_BLT_EMI")), QStringList{s("00012345")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {emAberto}), 0);
}

// The window: the totals and the words on show; a cash row typed into the empty list, "Baixa"
// ticked, and the totals, status and "Salvar" follow; Esc closes with the observation stored.
TEST_F(TFixtureFrmPgtOsTest, JanelaDigitaEBaixa)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmPgtOs>(janela, s("TFrmPgtOs"), *b.dm, nullptr,
                                      {{"iCodOS", kOsFrmPgtOsTest}, {"bAltData", false}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("RECEBIMENTOS DA OS"));
    EXPECT_EQ(w->EdtTotOS->text(), s("300,00"));
    EXPECT_EQ(w->EdtTotRec->text(), s("0,00"));
    EXPECT_EQ(w->EdtDivRst->text(), s("300,00"));
    EXPECT_EQ(w->EdtExtenso->text(), s("Trezentos Reais."));
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
    EXPECT_FALSE(w->ImgPago->isVisible());

    // entering the empty cash list starts a row, typed in its value cell
    w->EdtObs->setFocus();
    w->DbGridDin->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    auto* modelo = w->DbGridDin->model();
    ASSERT_EQ(modelo->rowCount(), 1);
    EXPECT_TRUE(w->BtnSalvar->isEnabled());
    EXPECT_EQ(modelo->headerData(2, Qt::Horizontal).toString(), s("Baixa"));
    EXPECT_FALSE(modelo->flags(modelo->index(0, 1)) & Qt::ItemIsEditable); // "Data" without bAltData
    auto* editor = w->DbGridDin->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, s("120,50"));
    w->grab().save(s("/tmp/FrmPgtOs.png"));

    const QRect celula = w->DbGridDin->visualRect(modelo->index(0, 2));
    QTest::mouseClick(w->DbGridDin->viewport(), Qt::LeftButton, {}, celula.center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s("\n")).toStdString();
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PGT, CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_OS = ?"), {kOsFrmPgtOsTest}),
              QStringList{s("120.50|S")});
    EXPECT_EQ(w->EdtTotRec->text(), s("120,50"));
    EXPECT_EQ(w->EdtDivRst->text(), s("179,50"));
    EXPECT_EQ(Estado(), s("120.50|179.50|PD"));
    EXPECT_FALSE(w->BtnSalvar->isEnabled());

    // Esc in the list drops a row being typed; Esc outside closes, storing the observation.
    ASSERT_TRUE(w->Lista(s("DIN")).Novo());
    QTest::keyClick(w->DbGridDin, Qt::Key_Escape);
    EXPECT_FALSE(w->Lista(s("DIN")).Pendente());
    EXPECT_TRUE(w->isVisible());
    DigitaEm(w->EdtObs, s("RESTANTE NA ENTREGA"));
    EXPECT_TRUE(w->BtnSalvar->isEnabled());
    QTest::keyClick(w->EdtObs, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Linhas(b, s("SELECT CM_OBS FROM TAB_CTR_PGT")), QStringList{s("RESTANTE NA ENTREGA")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_OS = ?"), {kOsFrmPgtOsTest}), 1);
}

// Entering the empty card list opens the card dialog at once; its rows reach the list and the
// totals once it posts.
TEST_F(TFixtureFrmPgtOsTest, JanelaCartaoVazio)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmPgtOs>(janela, s("TFrmPgtOs"), *b.dm, nullptr,
                                      {{"iCodOS", kOsFrmPgtOsTest}, {"bAltData", true}});
    ASSERT_NE(w, nullptr);
    QString sTotal;
    bool bAberto = false;
    QuandoAbrir<TFrmParcelaCard>([&](TFrmParcelaCard* d) {
        bAberto = true;
        sTotal = d->EdtTotal->text();
        d->reject();
    });
    w->DbGridCard->setFocus(Qt::TabFocusReason);
    // the dialog opens from the event loop, modally, and is answered inside it
    QCoreApplication::processEvents();
    EXPECT_TRUE(bAberto);
    EXPECT_EQ(sTotal, s("300,00"));
    EXPECT_EQ(w->DbGridCard->model()->rowCount(), 0);
    w->reject();
}

// The receipt by e-mail and "Gerar Boleto" from the window: the receipt PDF is made and handed to
// the send window for the order's customer (closed here without sending); the slip-issuing
// window says it is not in this program yet; an order total out of the range of the words is
// told on opening and leaves them empty.
TEST_F(TFixtureFrmPgtOsTest, JanelaEmailBoletoEExtenso)
{
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CLI, CM_COD_OS, CM_BAX_PGT, "
                 "CM_DAT_PGT) VALUES (GEN_ID(GEN_COD_PGT, 1), 'DIN', 40, ?, ?, 'S', CURRENT_TIMESTAMP)"),
            {kCliFrmPgtOsTest, kOsFrmPgtOsTest});
    {
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<TFrmPgtOs>(janela, s("TFrmPgtOs"), *b.dm, nullptr, {{"iCodOS", kOsFrmPgtOsTest}});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->DbGridDin->model()->rowCount(), 1);
        int iCodCli = 0;
        QStringList anexos;
        QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* envio) {
            iCodCli = envio->property("iCodCli").toInt();
            for (const TAnexo* a : envio->Anexos())
                anexos << a->nome;
            envio->reject();
        });
        w->BtnEmail->click();
        EXPECT_EQ(iCodCli, kCliFrmPgtOsTest);
        ASSERT_EQ(anexos.size(), 1);
        EXPECT_TRUE(anexos[0].startsWith(s("RECIBO_OS_"))) << anexos[0].toStdString();
        EXPECT_TRUE(b.msg.Textos().isEmpty());
        b.msg.ditas.clear();
        bool abriu = false;
        Executa(b, s("INSERT INTO TAB_CFG_BLT (CM_COD_CFG, CM_NOM_CFG, CM_COD_BCO, CM_COD_BCO_CTA) VALUES (1, 'ITAU', '341', 1)"));
        QuandoAbrir<TFrmEmiteBoleto>([&](TFrmEmiteBoleto* e) {
            abriu = true;
            e->reject();
        });
        w->BtnGerarBoleto->click();
        EXPECT_TRUE(abriu);
        w->reject();
    }
    b.msg.ditas.clear();
    Executa(b, s("UPDATE TAB_CTR_PGT SET CM_VAL_TOT = 1000000"));
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmPgtOs>(janela, s("TFrmPgtOs"), *b.dm, nullptr, {{"iCodOS", kOsFrmPgtOsTest}});
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(s("O valor está fora do intervalo permitido.")));
    EXPECT_EQ(w->EdtExtenso->text(), QString());
    EXPECT_EQ(w->EdtTotOS->text(), s("1.000.000,00"));
    w->reject();
}
