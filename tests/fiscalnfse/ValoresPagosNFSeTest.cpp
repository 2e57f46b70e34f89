// What an RPS is worth to its taker, one rule for every family: the services' discount of an order
// (their own and their share of its general discount), and the federal withholdings on what is paid,
// only from a taker that withholds (a company in Brazil; never a person nor a taker abroad).
#include "core/Utf8.h"
#include "fiscal/nfse/comum/LinhaRpsNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"
#include "fiscal/nfse/FamiliasNFSe.h"
#include "context/Janelas.h"

#include <QDialog>
#include <QTimer>
#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace {

class TLinhaRpsValores : public TLinhaRpsNFSe {
public:
    using TLinhaRpsNFSe::TLinhaRpsNFSe;
    void Calcula(const QVariantMap& cfg) { calculaValores(cfg, false); }
    QVariant Campo(const char* c) const { return m_rps.value(QString::fromLatin1(c)); }
};

TCentavos c(qint64 v) { return TCentavos::DeCentavos(v); }

} // namespace

TEST(ValoresPagosNFSe, ParteDosServicosNoDescontoGeral)
{
    const struct {
        const char* caso;
        qint64 pecas, descPecas, servicos, descServicos, geral, esperado;
    } casos[] = {
        {"só serviços", 0, 0, 100000, 0, 10000, 10000},
        {"metade de cada", 20000, 0, 20000, 1000, 4000, 1000 + 2000},
        {"um terço de serviços", 20000, 0, 10000, 0, 100, 33},
        {"sem desconto geral", 20000, 500, 20000, 1000, 0, 1000},
        {"geral maior que o que os serviços valem", 0, 0, 10000, 2000, 9000, 10000},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        EXPECT_EQ(ValoresPagosNFSe::DescontoDosServicos(c(k.pecas), c(k.descPecas), c(k.servicos), c(k.descServicos), c(k.geral)).Centavos(),
                  k.esperado);
    }
}

// The withholdings of every family's RPS (those the engine computes), for each kind of taker.
TEST(ValoresPagosNFSe, RetencoesDeCadaFamiliaSobreOPago)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_UF_CLI) VALUES (801, 'EMPRESA', '45678901000175', 'SP')"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_UF_CLI) VALUES (802, 'EMPRESA ALFA', '12ABC34501DE35', 'SP')"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_UF_CLI) VALUES (803, 'PESSOA', '12345678909', 'SP')"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_UF_CLI) VALUES (804, 'EXTERIOR', '123-45-6789', 'EX')"));
    const QVariantMap cfg{{s("CM_ALQ_IR"), 1.5}, {s("CM_ALQ_CSLL"), 1.0}, {s("CM_ALQ_INSS"), 11.0}};
    const struct {
        int cli;
        double ir, csll, inss;
    } tomadores[] = {{801, 13.5, 9.0, 99.0}, {802, 13.5, 9.0, 99.0}, {803, 0, 0, 0}, {804, 0, 0, 0}};
    int familias = 0;
    for (const TTabelaRpsNFSe& t : TabelasRpsNFSe::kTodas) {
        if (t.sTabela == TabelasRpsNFSe::kZv.sTabela || t.sTabela == TabelasRpsNFSe::kSaoPaulo.sTabela)
            continue; // their preparations compute their own (their cases stand beside their fixtures)
        if (b.Valor(s("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = 'CM_VAL_DES_INCOND'"), {t.sTabela})
                .toInt()
            == 0)
            continue;
        ++familias;
        for (const auto& k : tomadores) {
            SCOPED_TRACE((t.sTabela + s(" ") + QString::number(k.cli)).toStdString());
            TLinhaRpsValores rps(*b.dm, t, &b.msg);
            rps.Altera(s("CM_COD_CLI"), k.cli);
            rps.Altera(s("CM_VAL_SV"), 1000.0);
            rps.Altera(s("CM_VAL_DES_INCOND"), 100.0);
            rps.Calcula(cfg);
            // 900,00 paid of 1 000,00.
            EXPECT_DOUBLE_EQ(rps.Campo("CM_VAL_IR").toDouble(), k.ir);
            EXPECT_DOUBLE_EQ(rps.Campo("CM_VAL_CSLL").toDouble(), k.csll);
            EXPECT_DOUBLE_EQ(rps.Campo("CM_VAL_INSS").toDouble(), k.inss);
            EXPECT_DOUBLE_EQ(rps.Campo("CM_VAL_LIQ_NFSE").toDouble(), 900.0 - k.ir - k.csll - k.inss);
        }
    }
    EXPECT_GT(familias, 0);
}

// Every family's preparation is given the order's services so that what is paid is what the taker
// pays: 1 000,00 of services with 100,00 off is 1 000,00 and a discount of 100,00 where the RPS
// carries a discount, 900,00 and none where it has no place for one.
TEST(ValoresPagosNFSe, CadaFamiliaRecebeOQueSePaga)
{
    TTesteBanco b;
    const struct {
        const char* sistema;
        qint64 servicos, desconto;
    } familias[] = {{"PAULISTANA", 90000, 0}, {"FGMAISS", 100000, 10000}, {"SALVADOR", 100000, 10000}, {"ZV", 100000, 10000},
                    {"BETHA", 90000, 0},      {"GINFES", 100000, 10000}, {"SIGCORP", 90000, 0},      {"IPM", 100000, 10000},
                    {"ACESSOR", 100000, 10000}, {"SIAPPA", 100000, 10000}};
    for (const auto& k : familias) {
        SCOPED_TRACE(k.sistema);
        const FamiliasNFSe::TFamilia* f = FamiliasNFSe::Familia(s(k.sistema));
        ASSERT_NE(f, nullptr);
        QVariantMap recebido;
        const Janelas::TRegistro substituta(QString::fromLatin1(f->sJanelaPrep), [&recebido](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, [d, &recebido] {
                for (const QByteArray& nome : d->dynamicPropertyNames())
                    recebido.insert(QString::fromLatin1(nome), d->property(nome.constData()));
                d->reject();
            });
            return d;
        });
        FamiliasNFSe::TPedidoPrep pedido;
        pedido.iCodOs = 10;
        pedido.iCodCli = 7;
        pedido.iTotSv = 100000;
        pedido.iTotDesc = 10000;
        ASSERT_TRUE(FamiliasNFSe::AbrePreparacao(*b.dm, nullptr, *f, pedido));
        EXPECT_EQ(recebido.value(s("iTotSv")).toLongLong(), k.servicos);
        EXPECT_EQ(recebido.value(s("iTotDesc")).toLongLong(), k.desconto);
        EXPECT_EQ(recebido.value(s("iTotSv")).toLongLong() - recebido.value(s("iTotDesc")).toLongLong(), 90000);
    }
}
