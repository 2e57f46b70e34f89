// The customer and vehicle of an order on a real database: the transfer to another customer
// (with and without the plate among his vehicles; its money rows moving along; interrupted by an
// engine error, which leaves everything with the first customer), the vehicle row gone, the
// name brought up to the register, the vehicle description rule and the photo extensions.
#include "BaseOs.h"
#include "orders/ClienteOs.h"
#include "orders/FotosOs.h"
#include "orders/SolicitacaoEstoqueOs.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test gets its own fixture object, so SetUp runs before every one: customers 2 and 3,
// vehicle 10 of customer 2, and order 101 with its money rows. Tests act through TClienteOs and
// read the result back from the tables with donos() and os(), and from the log file with logTxt().
class ClienteOs : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        // The signed-in name ends up in the log lines that the tests compare, as in "Transferiu OS
        // de: 2 para:3;ANA;OS nr-7;".
        b.dm->sLogado = QStringLiteral("ANA");
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'JOÃO DA SILVA', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (3, 'MARIA', 'True', 'N')"));
        // The two years differ (model 2015, manufacture 2014) so that a check can tell which one
        // was copied. The version "1.0 NAO DEFINIDA" gives the description "GOL 1.0".
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO, CM_VERSAO, CM_COR_VEC, CM_MONTADORA, "
                "CM_ANO_MODELO, CM_MTR_VEC, CM_CMB, CM_CHA_VEC, CM_RENAVAM, CM_ANO_FAB) VALUES (10, 2, 'ABC1D23', 'GOL', "
                "'1.0 NAO DEFINIDA', 'PRATA', 'VOLKSWAGEN', 2015, '1.0', 'FLEX', '9BW000', '12345', '2014')"));
        ordem(0);
    }

    // Order 101 + k of customer 2 with its money: the payment control, an invoice with one
    // payment and that payment's finance entry (keys 50, 60, 61, 70 and 80, plus k).
    void ordem(int k)
    {
        // The order holds the name 'JOAO' while the register has 'JOÃO DA SILVA'; the name test
        // depends on that difference. Colour, make, year, engine and fuel stay null, so os() shows
        // them as "-" until something fills them.
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, CM_PLC_VEC, CM_VEC, "
                "CM_STA_TUS) VALUES (?, 'OS', ?, 2, 'JOAO', 10, 'ABC1D23', 'GOL', 'EM ABERTO')"),
              {101 + k, 7 + k});
        b.Sql(s("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_COD_CLI) VALUES (?, ?, 2)"), {50 + k, 101 + k});
        // The invoice row carries no order number. The item row below ties it to the order, the
        // payment points to the invoice, and the finance entry points to the payment, so a
        // transfer has to follow this chain to reach them all.
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS) VALUES (?, 2, 'EM')"), {60 + k});
        // This key steps by ten: 61 for k = 0 and 71 for k = 1.
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS) VALUES (?, ?, 'OS', ?)"),
              {61 + 10 * k, 60 + k, 101 + k});
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (?, 2, ?, 'DIN', 10)"),
              {70 + k, 60 + k});
        b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_CLI, CM_COD_PGT) VALUES (?, 2, ?)"), {80 + k, 70 + k});
    }
    // Who each money row of the order belongs to, and the order's customer, vehicle and name.
    QString donos(int k = 0)
    {
        // The owners come in a fixed order: payment control, invoice, payment, finance entry.
        // "2,2,2,2" is the state after SetUp, and a single differing number shows which table was
        // left behind.
        return QStringList{b.Valor(s("SELECT CM_COD_CLI FROM TAB_CTR_PGT WHERE CM_COD_CTR_PGT = ?"), {50 + k}).toString(),
                           b.Valor(s("SELECT CM_COD_CLI FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {60 + k}).toString(),
                           b.Valor(s("SELECT CM_COD_CLI FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {70 + k}).toString(),
                           b.Valor(s("SELECT CM_COD_CLI FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {80 + k}).toString()}
            .join(QLatin1Char(','));
    }
    // The fields are customer, name, vehicle link, description, plate, colour, make, year, engine
    // and fuel. value(0) gives an empty string when the order has no row, where an index into the
    // empty list would be out of bounds.
    QString os(int k = 0)
    {
        return BaseOs::Linhas(b, s("SELECT CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, CM_VEC, CM_PLC_VEC, CM_COR_VEC, CM_FAB_VEC, CM_ANO_VEC, "
                                   "CM_MTR_VEC, CM_CMB_VEC FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                              {101 + k})
            .value(0);
    }
    // The bytes are read as Latin-1, which the accented name in the rename log line relies on. A
    // file that can't be opened reads as empty text.
    QString logTxt()
    {
        QFile f(Instalacao::Arquivo(QStringLiteral("Log.Txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_F(ClienteOs, TransferenciaLevaOVeiculoEODinheiroDaOsParaONovoCliente)
{
    struct TCaso {
        const char* nome;
        bool bJaTemAPlaca; // customer 3 already holds a vehicle row with the order's plate
        int k;             // the order and its money rows
    };
    // The second case needs an order still owned by customer 2, because the first one hands order
    // 101 over. This adds order 102, number 8, on the same vehicle 10.
    ordem(1);
    for (const TCaso& c : {TCaso{"sem a placa", false, 0}, TCaso{"com a placa", true, 1}}) {
        // Removes the row that the first case created for customer 3. Left in place, it would give
        // him the plate twice in the second case.
        b.Sql(s("DELETE FROM TAB_CTR_CLI_VEC WHERE CM_COD_CLI = 3"));
        if (c.bJaTemAPlaca)
            b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO, CM_VERSAO) "
                    "VALUES (20, 3, 'ABC1D23', 'GOL', 'PADRAO')"));
        // Counted after the case's own insert, so the difference taken later holds just the rows
        // the transfer added.
        const int antes = b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC")).toInt();

        EXPECT_EQ(TClienteOs(*b.dm).Transfere(101 + c.k, 3), TClienteOs::TTransferencia::Transferida) << c.nome;

        EXPECT_EQ(donos(c.k), s("3,3,3,3")) << c.nome;
        const int novos = b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC")).toInt() - antes;
        const int ctr = b.Valor(s("SELECT CM_CTR_VEC FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {101 + c.k}).toInt();
        if (c.bJaTemAPlaca) {
            EXPECT_EQ(novos, 0) << c.nome;
            EXPECT_EQ(ctr, 20) << c.nome;
            // Row 20 has no colour, make, year, engine or fuel, hence the dashes, and its version
            // 'PADRAO' adds nothing to "GOL".
            EXPECT_EQ(os(c.k), s("3|MARIA|20|GOL|ABC1D23|-|-|-|-|-")) << c.nome;
        } else {
            EXPECT_EQ(novos, 1) << c.nome;
            // The key of the new row isn't fixed by the test; it only has to be above the old
            // vehicle's 10.
            EXPECT_GT(ctr, 10) << c.nome;
            // The listed columns copied; the model year is not among them.
            EXPECT_EQ(BaseOs::Linhas(b, s("SELECT CM_COD_CLI, CM_PLC_VEC, CM_MODELO, CM_VERSAO, CM_COR_VEC, CM_MONTADORA, CM_MTR_VEC, "
                                          "CM_CMB, CM_CHA_VEC, CM_RENAVAM, CM_ANO_FAB, CM_ANO_MODELO FROM TAB_CTR_CLI_VEC "
                                          "WHERE CM_COD_CTR = ?"),
                                     {ctr}),
                      QStringList{s("3|ABC1D23|GOL|1.0 NAO DEFINIDA|PRATA|VOLKSWAGEN|1.0|FLEX|9BW000|12345|2014|-")})
                << c.nome;
            // The year is "-" because the order takes it from the model year, which the new
            // vehicle row lacks. Calling os() without an argument is right here, since this branch
            // runs for k = 0.
            EXPECT_EQ(os(), s("3|MARIA|%1|GOL 1.0|ABC1D23|PRATA|VOLKSWAGEN|-|1.0|FLEX").arg(ctr)) << c.nome;
        }
        // The old customer's vehicle stays his.
        EXPECT_EQ(b.Valor(s("SELECT CM_COD_CLI FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 10")).toInt(), 2) << c.nome;
        // The log names the order by its number, 7 + k, not by its key, 101 + k.
        EXPECT_TRUE(logTxt().contains(s("Transferiu OS de: 2 para:3;ANA;OS nr-%1;").arg(7 + c.k))) << c.nome << logTxt().toStdString();
    }
}

TEST_F(ClienteOs, TransferenciaInterrompidaPeloBancoDeixaTudoComOPrimeiroCliente)
{
    // The last step refused by the engine: nothing of the earlier ones may stay.
    b.Sql(s("CREATE EXCEPTION E_TESTE_FATURA 'fatura travada'"));
    // The trigger refuses updates alone and is created after SetUp has inserted the invoice, so it
    // first fires inside the transfer.
    b.Sql(s("CREATE TRIGGER T_TESTE_FATURA FOR TAB_FATURA BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_FATURA; END"));
    const QString antes = os();
    const int veiculos = b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC")).toInt();

    EXPECT_THROW(TClienteOs(*b.dm).Transfere(101, 3), TErroBanco);

    EXPECT_EQ(os(), antes);
    EXPECT_EQ(donos(), s("2,2,2,2"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC")).toInt(), veiculos);
    // The log is a text file that a database rollback can't undo, so the line must not be written
    // before the transfer has succeeded. The whole file is searched, so a transfer line left by
    // another test would also fail this check.
    EXPECT_FALSE(logTxt().contains(s("Transferiu")));
}

// With vehicle 10 gone there is nothing to copy for the new customer. The transfer reports this
// through its result instead of throwing, and the order keeps its link to the missing row.
TEST_F(ClienteOs, TransferenciaComOVeiculoDaOsApagadoNaoGravaNada)
{
    b.Sql(s("DELETE FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 10"));
    const QString antes = os();
    EXPECT_EQ(TClienteOs(*b.dm).Transfere(101, 3), TClienteOs::TTransferencia::VeiculoInexistente);
    EXPECT_EQ(os(), antes);
    EXPECT_EQ(donos(), s("2,2,2,2"));
    // Zero also proves that no vehicle row was made for customer 3.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC")).toInt(), 0);
}

TEST_F(ClienteOs, NomeDoClienteSegueOCadastro)
{
    TClienteOs c(*b.dm);
    EXPECT_TRUE(c.NomeDiferente(101));
    EXPECT_EQ(c.AtualizaNome(101), TClienteOs::TNome::Atualizado);
    EXPECT_EQ(b.Valor(s("SELECT CM_NOM_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).toString(), s("JOÃO DA SILVA"));
    EXPECT_FALSE(c.NomeDiferente(101));
    EXPECT_TRUE(logTxt().contains(s("Alterou nome cliente da OS de: JOAO para:JOÃO DA SILVA ANA;OS nr-7;"))) << logTxt().toStdString();

    // An order migrated without a customer, and one whose customer row is gone.
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_NOM_CLI, CM_STA_TUS) VALUES (102, 'OS', 8, 'X', 'EM ABERTO')"));
    // Customer 99 is not in the register, so the order has a customer code that leads nowhere,
    // unlike order 102, whose code is null.
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS) "
            "VALUES (103, 'OS', 9, 99, 'Y', 'EM ABERTO')"));
    EXPECT_EQ(c.AtualizaNome(102), TClienteOs::TNome::Migrada);
    EXPECT_EQ(c.AtualizaNome(103), TClienteOs::TNome::ClienteInexistente);
    EXPECT_EQ(b.Valor(s("SELECT CM_NOM_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = 103")).toString(), s("Y"));
}

TEST_F(ClienteOs, AtualizarNaOsCopiaOCadastroDoVeiculoSemTrocarOVinculo)
{
    // The order's colour is still null at this point, so "AZUL" in the result can only come from
    // this changed row.
    b.Sql(s("UPDATE TAB_CTR_CLI_VEC SET CM_COR_VEC = 'AZUL', CM_VERSAO = 'PADRAO' WHERE CM_COD_CTR = 10"));
    EXPECT_TRUE(TClienteOs(*b.dm).AtualizaVeiculoNaOs(101, 10));
    // The name stays 'JOAO': refreshing the vehicle does not touch the customer's fields. The year
    // is 2015 here because vehicle 10 has a model year.
    EXPECT_EQ(os(), s("2|JOAO|10|GOL|ABC1D23|AZUL|VOLKSWAGEN|2015|1.0|FLEX"));
    EXPECT_FALSE(TClienteOs(*b.dm).AtualizaVeiculoNaOs(101, 999));
}

TEST(DescricaoVeiculo, VersaoPadraoENaoDefinida)
{
    struct TCaso {
        const char* modelo;
        const char* versao;
        const char* esperado;
    };
    // A version that is exactly "PADRAO" is dropped, while "PADRAO 2" is kept whole. The "NAO
    // DEFINIDA" ending is cut and the rest stays, and an empty version leaves no trailing space.
    for (const TCaso& c : {TCaso{"GOL", "PADRAO", "GOL"}, TCaso{"GOL", "1.0 NAO DEFINIDA", "GOL 1.0"},
                           TCaso{"UNO", "MILLE", "UNO MILLE"}, TCaso{"UNO", "", "UNO"}, TCaso{"UNO", "PADRAO 2", "UNO PADRAO 2"}})
        EXPECT_EQ(TClienteOs::DescricaoVeiculo(s(c.modelo), s(c.versao)), s(c.esperado)) << c.versao;
}

TEST(FotosOs, ExtensaoGuardadaSoDeUmaListaConhecida)
{
    struct TCaso {
        const char* dado;
        const char* guardada;
    };
    // Known extensions come back in lower case with a leading dot, so "png" gives ".png". Anything
    // else becomes ".jpg", and the whole text has to match: ".jpg\..\a" is not accepted for its
    // beginning.
    for (const TCaso& c : {TCaso{".jpg", ".jpg"}, TCaso{".JPEG", ".jpeg"}, TCaso{"png", ".png"}, TCaso{".bmp", ".bmp"},
                           TCaso{".exe", ".jpg"}, TCaso{"", ".jpg"}, TCaso{"/../../x", ".jpg"}, TCaso{".jpg\\..\\a", ".jpg"},
                           TCaso{".gif", ".jpg"}})
        EXPECT_EQ(TFotosOs::ExtensaoSegura(s(c.dado)), s(c.guardada)) << c.dado;
    EXPECT_EQ(TFotosOs::ExtensaoDoArquivo(s("/tmp/foto.JPEG")), s(".jpeg"));
    EXPECT_EQ(TFotosOs::NomeProposto({17, s("t"), s(".jpg"), {}}), s("FotoOS_17.jpg"));
    // The stored extension goes through the same list when the file name is built, so path
    // characters in it never reach the name.
    EXPECT_EQ(TFotosOs::NomeProposto({18, s("t"), s("/../evil"), {}}), s("FotoOS_18.jpg"));
}

TEST(FotosOs, MiniaturasDuasPorLinha)
{
    EXPECT_EQ(TFotosOs::Quadro(0), QRect(7, 11, 298, 211));
    EXPECT_EQ(TFotosOs::Quadro(1), QRect(330, 11, 298, 211));
    // Indexes start at zero, so photo 2 opens the second row: same left edge as photo 0, and 216
    // lower (11 + 216 = 227).
    EXPECT_EQ(TFotosOs::Quadro(2), QRect(7, 227, 298, 211));
    EXPECT_EQ(TFotosOs::AlturaPainel(1), 220);
    EXPECT_EQ(TFotosOs::AlturaPainel(3), 448);
    // Four photos fill two rows, yet the height is one row step more than for three (448 + 216 =
    // 664), which leaves room for a further row.
    EXPECT_EQ(TFotosOs::AlturaPainel(4), 664);
    EXPECT_EQ(TFotosOs::TituloProposto(1), s("imagem 2"));
    EXPECT_EQ(TFotosOs::TextoContador(0), s("0 fotos"));
}

TEST(SolicitacaoEstoqueOs, CadaComandoPorSituacaoDaLinha)
{
    using namespace SolicitacaoEstoqueOs;
    struct TCaso {
        TComando comando;
        QString status;
        const char* resultado; // the step written, or the refusal
    };
    // Requesting works from kNaoConsta and again from kDevolvido, delivering needs kSolicitado,
    // and returning works from kSolicitado or kEntregue. Each refusal has its own text, which
    // depends on both the command and the current status.
    const TCaso casos[] = {
        {TComando::Solicitar, kNaoConsta, "SOLICITADO"},
        {TComando::Solicitar, kDevolvido, "SOLICITADO"},
        {TComando::Solicitar, kSolicitado, "Esse produto da OS já foi solicitado."},
        {TComando::Solicitar, kEntregue, "Esse produto da OS já foi entregue(retirado)."},
        {TComando::Entregar, kSolicitado, "ENTREGUE"},
        {TComando::Entregar, kDevolvido, "É necessário que o produto esteja SOLICITADO para ser marcado como entregue(retirado)."},
        {TComando::Devolver, kSolicitado, "DEVOLVIDO"},
        {TComando::Devolver, kEntregue, "DEVOLVIDO"},
        {TComando::Devolver, kNaoConsta, "Necessário que o produto esteja SOLICITADO ou ENTREGUE para que seja DEVOLVIDO."},
        {TComando::Devolver, kDevolvido, "Esse produto já consta como DEVOLVIDO."},
    };
    for (const TCaso& c : casos) {
        const TPasso p = Passo(c.comando, c.status);
        // bPermitido decides which field counts: sTipo holds the status to write when the step is
        // allowed, sRecusa the message when it is not.
        EXPECT_EQ(p.bPermitido ? p.sTipo : p.sRecusa, s(c.resultado)) << c.status.toStdString();
    }
    EXPECT_EQ(Passo(TComando::Solicitar, kNaoConsta).iTela, 231);
    // The displayed type is the verb "ENTREGAR", while the status written for the same step is
    // "ENTREGUE".
    EXPECT_EQ(Passo(TComando::Entregar, kSolicitado).sTipoExibe, s("ENTREGAR"));
    EXPECT_EQ(Passo(TComando::Devolver, kEntregue).iTela, 233);
    // A refused step still carries a title for its message.
    EXPECT_EQ(Passo(TComando::Devolver, kNaoConsta).sTitulo, s("Aviso"));
}

} // namespace
