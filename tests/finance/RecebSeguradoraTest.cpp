// Insurer receipts: the receipt's orders, discount, addition and income entries with their
// figures and status, an order that only one receipt can take (also from four stations at once),
// the window and its order picker driven offscreen, and the printout written as PDF; on a real
// embedded database.
#include "invoicing/FrmDefAcreDesc.h"
#include "finance/FrmDMRecebSeguradora.h"
#include "finance/FrmOsSeguradora.h"
#include "finance/FrmRecebSeguradora.h"
#include "finance/RecebSeguradora.h"
#include "services/FrmSelSeg.h"
#include "ui/AcoesLancamento.h"
#include "principal/FrmBotoes.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include "core/Dinheiro.h"

namespace {

QString u8RS(const char* t) { return QString::fromUtf8(t); }

constexpr int kSegRS = 7;

// An insurer, the ledger rows an income entry needs, and orders of several kinds:
//  51 (Nº 1001) FATURADA, insurer share 1.000,00;  52 (Nº 1002) QUITADA, 500,00;
//  53 EM ABERTO;  54 of another insurer;  55 without an insurer share.
void preparaRS(TTesteBanco& b)
{
    b.Sql(u8RS("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG, CM_CNPJ) VALUES (?, ?, ?)"),
          {kSegRS, u8RS("PROTEÇÃO SEGUROS S.A."), u8RS("12.345.678/0001-90")});
    b.Sql(u8RS("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG) VALUES (8, 'OUTRA SEGURADORA')"));
    b.Sql(u8RS("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (900, 1, 'SEGURADORA')"));
    b.Sql(u8RS("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) "
               "VALUES (900, 'SERVICOS PRESTADOS', 1, 900)"));
    b.Sql(u8RS("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (900, 'BANCO DAS SEGURADORAS')"));
    const struct {
        int cod, num, seg;
        double totSeg;
        const char* status;
    } ordens[] = {{51, 1001, kSegRS, 1000, "FATURADA"}, {52, 1002, kSegRS, 500, "QUITADA"}, {53, 1003, kSegRS, 300, "EM ABERTO"},
                  {54, 1004, 8, 700, "FATURADA"},        {55, 1005, kSegRS, 0, "QUITADA"}};
    for (const auto& o : ordens)
        b.Sql(u8RS("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_SEG, CM_TOT_SEG, CM_STA_TUS, CM_VAL_TOT, "
                   "CM_NOM_CLI, CM_VEC, CM_PLC_VEC, CM_DAT_ENT, CM_DAT_SAI, CM_SINS_TRO, CM_APO_LIC, CM_FRAN_QUIA) "
                   "VALUES (?, 'OS', ?, ?, ?, ?, ?, ?, 'GOL 1.0', ?, '2026-03-02', '2026-03-09', ?, ?, 150)"),
              {o.cod, o.num, o.seg, o.totSeg, QString::fromLatin1(o.status), o.totSeg + 150, u8RS("JOSÉ DA SILVA"),
               QStringLiteral("ABC%1").arg(o.cod), QStringLiteral("SIN-%1").arg(o.num), QStringLiteral("APO-%1").arg(o.num)});
}

// An income entry of the receipt, as the income window writes it.
void entradaRS(TTesteBanco& b, int iCod, int iReceb, double valor, const char* status, const char* parcela = "1/1")
{
    b.Sql(u8RS("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_COD_BCO_CTA, "
               "CM_VALOR, CM_STA_TUS, CM_DAT_VENC, CM_DAT_LANC, CM_PARCELA, CM_TIP_ORIG_DEST, CM_COD_SEG, CM_COD_RECEB_SEG) "
               "VALUES (?, 1, 900, 900, 900, ?, ?, '2026-04-10', '2026-04-05', ?, 'SEGURADORA', ?, ?)"),
          {iCod, valor, QString::fromLatin1(status), QString::fromLatin1(parcela), kSegRS, iReceb});
}

QString statusRS(TTesteBanco& b, int iReceb)
{
    return b.Valor(u8RS("SELECT CM_STA_TUS FROM TAB_RECEB_SEG WHERE CM_COD_RECEB_SEG = ?"), {iReceb}).toString().trimmed();
}

QStringList ditasRS(const TMensagensRoteiro& msg, qsizetype desde)
{
    QStringList r;
    for (qsizetype i = desde; i < msg.ditas.size(); ++i)
        r << msg.ditas.at(i).texto;
    return r;
}

// A receipt whose windows are answered by the test: the calls are kept, the picker takes the
// orders given, the value prompt hands back the value given.
struct TReciboRS {
    TTesteBanco& b;
    TRecebSeguradora r;
    QList<std::pair<QString, Janelas::Propriedades>> abertas;
    QList<TRecebSeguradora::TOrdemPedida> escolhidas;
    double dInformado = -1;

    explicit TReciboRS(TTesteBanco& banco) : b(banco), r(*banco.dm)
    {
        r.AbreJanela = [this](const QString& classe, const Janelas::Propriedades& props) {
            abertas.append({classe, props});
            if (classe == QLatin1String("TFrmOsSeguradora"))
                r.IncluiOrdens(escolhidas);
            if (classe == QLatin1String("TFrmDefAcreDesc"))
                b.dm->dValorInformado = dInformado;
            return 1;
        };
    }
    QVariant propriedade(int i, const char* nome) const
    {
        for (const auto& [n, v] : abertas.at(i).second)
            if (QByteArray(n) == nome)
                return v;
        return {};
    }
};

} // namespace

// The whole road of one receipt: two orders (one given by the order window, one from the
// picker), the discount and the addition, what "Adicionar" proposes, entries settled partly and
// then fully; the status compares the settled entries with what is to be received, in cents.
TEST(RecebSeguradora, TwoOrdersDiscountAdditionAndEntriesSettledPartlyThenFully)
{
    TTesteBanco b;
    preparaRS(b);
    TReciboRS t(b);
    t.r.Abre(kSegRS, -1, 51, TCentavos::DeReais(1000));
    const int iReceb = t.r.iCodReceb;
    ASSERT_GT(iReceb, 0);
    EXPECT_EQ(t.r.sNomeSeg, u8RS("PROTEÇÃO SEGUROS S.A."));
    const QVariantMap cab = b.Linha(u8RS("SELECT CM_COD_SEG, CM_DATA, CM_TOTAL, CM_ACR_CMO, CM_DES_CNT, CM_STA_TUS FROM TAB_RECEB_SEG "
                                         "WHERE CM_COD_RECEB_SEG = ?"),
                                    {iReceb});
    EXPECT_EQ(cab.value(u8RS("CM_COD_SEG")).toInt(), kSegRS);
    EXPECT_EQ(cab.value(u8RS("CM_DATA")).toDate(), b.dm->DataServidor());
    EXPECT_EQ(cab.value(u8RS("CM_TOTAL")).toDouble(), 1000.0);
    EXPECT_EQ(cab.value(u8RS("CM_STA_TUS")).toString(), u8RS("EM ABERTO"));
    ASSERT_EQ(t.r.Ordens.size(), 1);
    EXPECT_EQ(t.r.Ordens.at(0).sNumOs, u8RS("1001"));

    // The picker offers the insurer's invoiced or paid orders with a share, in no receipt.
    TOsSeguradora picker(*b.dm);
    picker.iCodReceb = iReceb;
    picker.iCodSeg = kSegRS;
    picker.Carrega();
    ASSERT_EQ(picker.Lista.size(), 1);
    EXPECT_EQ(picker.Lista.at(0).iCodOs, 52);
    EXPECT_EQ(picker.Lista.at(0).iTotSeg.Centavos(), 50000);
    t.escolhidas = {{52, TCentavos::DeCentavos(50000), u8RS("1002")}};
    t.r.AdicionarOrdens();
    ASSERT_EQ(t.r.Ordens.size(), 2);
    EXPECT_EQ(t.r.Totais.iOs.Centavos(), 150000);

    t.dInformado = 100;
    EXPECT_TRUE(t.r.Desconto());
    EXPECT_EQ(t.propriedade(t.abertas.size() - 1, "windowTitle").toString(), u8RS("INFORME O DESCONTO"));
    EXPECT_EQ(t.propriedade(t.abertas.size() - 1, "dTotal").toDouble(), 1500.0);
    EXPECT_EQ(t.r.Totais.iTotal.Centavos(), 140000);
    EXPECT_EQ(t.r.Totais.iLancado.Centavos(), 0);
    EXPECT_EQ(t.r.Totais.iRestante.Centavos(), 140000);
    t.r.AdicionaEntrada();
    EXPECT_EQ(t.abertas.last().first, u8RS("TFrmReceita"));
    EXPECT_EQ(t.propriedade(t.abertas.size() - 1, "dValorRecebSeg").toDouble(), 1400.0);
    EXPECT_EQ(t.propriedade(t.abertas.size() - 1, "iCodRecebSeg").toInt(), iReceb);
    EXPECT_EQ(t.propriedade(t.abertas.size() - 1, "iCodSegSel").toInt(), kSegRS);

    t.dInformado = 50;
    EXPECT_TRUE(t.r.Acrescimo());
    EXPECT_EQ(t.r.Totais.iTotal.Centavos(), 145000);
    // A prompt closed without applying changes nothing.
    t.dInformado = -1;
    EXPECT_FALSE(t.r.Acrescimo());
    EXPECT_EQ(t.r.Totais.iAcrescimo.Centavos(), 5000);

    entradaRS(b, 701, iReceb, 1000, "PAGO");
    entradaRS(b, 702, iReceb, 450, "EM ABERTO", "2/2");
    t.r.LeEntradas();
    t.r.Recalc();
    EXPECT_EQ(t.r.Totais.iLancado.Centavos(), 145000);
    EXPECT_EQ(t.r.Totais.iRestante.Centavos(), 0);
    ASSERT_EQ(t.r.Entradas.size(), 2);
    EXPECT_EQ(t.r.Entradas.at(0).vencimento, QDate(2026, 4, 5)); // settled: its settlement date
    EXPECT_EQ(t.r.Entradas.at(1).vencimento, QDate(2026, 4, 10));
    EXPECT_EQ(t.r.Entradas.at(0).sDescricao, u8RS("SERVICOS PRESTADOS"));
    EXPECT_EQ(t.r.Entradas.at(1).sDescricao, u8RS("SERVICOS PRESTADOS(2/2)"));
    EXPECT_EQ(t.r.Entradas.at(1).sConta, u8RS("BANCO DAS SEGURADORAS"));

    const qsizetype ditas = b.msg.ditas.size();
    EXPECT_TRUE(t.r.Concluir()); // nothing left to receive: no question
    EXPECT_EQ(ditasRS(b.msg, ditas), QStringList());
    EXPECT_EQ(statusRS(b, iReceb), u8RS("EM ABERTO"));
    b.Sql(u8RS("UPDATE TAB_CONTAS SET CM_STA_TUS = 'PAGO' WHERE CM_COD_CONTA = 702"));
    EXPECT_TRUE(t.r.Concluir());
    EXPECT_EQ(statusRS(b, iReceb), u8RS("QUITADA"));
    EXPECT_EQ(b.Valor(u8RS("SELECT CM_TOTAL FROM TAB_RECEB_SEG WHERE CM_COD_RECEB_SEG = ?"), {iReceb}).toDouble(), 1500.0);
}

// The status against what is to be received: orders' total plus addition less discount, to the cent.
TEST(RecebSeguradora, StatusComparesTheSettledEntriesWithWhatIsToBeReceivedInCents)
{
    const struct {
        const char* caso;
        double desconto, acrescimo;
        std::vector<std::pair<double, const char*>> entradas;
        const char* status;
    } casos[] = {
        {"1.400,00 settled after a discount of 100,00 on 1.500,00", 100, 0, {{1400, "PAGO"}}, "QUITADA"},
        {"one cent short", 100, 0, {{1399.99, "PAGO"}}, "EM ABERTO"},
        {"an addition is owed too", 0, 30, {{1500, "PAGO"}}, "EM ABERTO"},
        {"0,10 + 0,20 pieces adding up exactly", 1499.70, 0, {{0.10, "PAGO"}, {0.20, "PAGO"}}, "QUITADA"},
        {"an open entry does not count", 0, 0, {{1000, "PAGO"}, {500, "EM ABERTO"}}, "EM ABERTO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        preparaRS(b);
        TReciboRS t(b);
        t.r.Abre(kSegRS, -1, 51, TCentavos::DeReais(1000));
        t.r.IncluiOrdens({{52, TCentavos::DeCentavos(50000), u8RS("1002")}});
        t.r.DefineDesconto(TCentavos::DeReais(c.desconto));
        t.r.DefineAcrescimo(TCentavos::DeReais(c.acrescimo));
        int k = 800;
        for (const auto& [valor, status] : c.entradas)
            entradaRS(b, ++k, t.r.iCodReceb, valor, status);
        b.msg.respostas = {true};
        EXPECT_TRUE(t.r.Concluir());
        EXPECT_EQ(statusRS(b, t.r.iCodReceb), u8RS(c.status));
    }
}

// "Concluir Recebimento": no order; more or less entered than to be received, answered No and Yes.
TEST(RecebSeguradora, ConcludingAsksWhenTheEntriesDoNotMatch)
{
    const struct {
        const char* caso;
        bool bOrdem;
        double entrada;
        bool resposta;
        const char* dita; // null: nothing said
        bool fecha;
    } casos[] = {
        {"no order", false, 0, true,
         "Necessário pelo menos uma ORDEM DE SERVIÇO a ser recebida antes de concluir. Utilize o botão: CANCELAR RECEBIMENTO "
         "para fechar essa janela.",
         false},
        {"more entered, No", true, 1200, false, "O valor lançado é SUPERIOR ao VALOR A RECEBER.\nDeseja CONCLUIR?", false},
        {"more entered, Yes", true, 1200, true, "O valor lançado é SUPERIOR ao VALOR A RECEBER.\nDeseja CONCLUIR?", true},
        {"less entered, No", true, 999.99, false, "O valor lançado é INFERIOR ao VALOR A RECEBER.\nDeseja CONCLUIR?", false},
        {"exactly, no question", true, 1000, true, nullptr, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        preparaRS(b);
        TReciboRS t(b);
        t.r.Abre(kSegRS, -1, c.bOrdem ? 51 : -1, TCentavos::DeReais(1000));
        if (c.entrada > 0)
            entradaRS(b, 900, t.r.iCodReceb, c.entrada, "PAGO");
        b.msg.respostas = {c.resposta};
        const qsizetype ditas = b.msg.ditas.size();
        EXPECT_EQ(t.r.Concluir(), c.fecha);
        EXPECT_EQ(ditasRS(b.msg, ditas), c.dita ? QStringList{u8RS(c.dita)} : QStringList());
        EXPECT_EQ(statusRS(b, t.r.iCodReceb), c.fecha && c.entrada >= 1000 ? u8RS("QUITADA") : u8RS("EM ABERTO"));
    }
}

// An order belongs to one receipt: another receipt is refused it (and told), the picker does not
// offer it, and of four stations putting it in four new receipts at once only one gets it.
TEST(RecebSeguradora, AnOrderAlreadyInAReceiptIsRefusedForAnother)
{
    TTesteBanco b;
    preparaRS(b);
    TReciboRS primeiro(b);
    primeiro.r.Abre(kSegRS, -1, 51, TCentavos::DeReais(1000));
    TReciboRS outro(b);
    outro.r.Abre(kSegRS, -1, -1, TCentavos::DeReais(0));
    ASSERT_NE(outro.r.iCodReceb, primeiro.r.iCodReceb);
    const qsizetype ditas = b.msg.ditas.size();
    EXPECT_EQ(outro.r.IncluiOrdens({{51, TCentavos::DeCentavos(100000), u8RS("1001")}, {52, TCentavos::DeCentavos(50000), u8RS("1002")}}), 1);
    EXPECT_EQ(ditasRS(b.msg, ditas), QStringList{u8RS("A Ordem de Serviço Nº 1001 já está em um recebimento da seguradora.")});
    EXPECT_EQ(b.Valor(u8RS("SELECT COUNT(*) FROM TAB_CTR_RECEB_OS_SEG WHERE CM_COD_OS = 51")).toInt(), 1);
    EXPECT_EQ(outro.r.Totais.iOs.Centavos(), 50000);
    // An order of another insurer is refused too.
    EXPECT_EQ(outro.r.IncluiOrdens({{54, TCentavos::DeCentavos(70000), u8RS("1004")}}), 0);
    EXPECT_EQ(b.msg.ditas.last().texto, u8RS("A Ordem de Serviço Nº 1004 não é dessa seguradora."));
    TOsSeguradora picker(*b.dm);
    picker.iCodReceb = outro.r.iCodReceb;
    picker.iCodSeg = kSegRS;
    picker.Carrega();
    EXPECT_TRUE(picker.Lista.isEmpty());
    // The order window's road for an order another receipt holds: the new receipt stays empty.
    TReciboRS terceiro(b);
    terceiro.r.Abre(kSegRS, -1, 52, TCentavos::DeReais(500));
    EXPECT_TRUE(terceiro.r.Ordens.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, u8RS("A Ordem de Serviço Nº 1002 já está em um recebimento da seguradora."));

    b.Sql(u8RS("DELETE FROM TAB_CTR_RECEB_OS_SEG"));
    b.Sql(u8RS("DELETE FROM TAB_RECEB_SEG"));
    const std::vector<std::string> erros = EstacoesJuntas(4, [](TDMPrincipal& dm, int) {
        TRecebSeguradora r(dm);
        r.Abre(kSegRS, -1, -1, TCentavos::DeReais(0));
        r.IncluiOrdens({{51, TCentavos::DeCentavos(100000), u8RS("1001")}});
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(b.Valor(u8RS("SELECT COUNT(*) FROM TAB_CTR_RECEB_OS_SEG WHERE CM_COD_OS = 51")).toInt(), 1);
    // Each receipt's stored total is what its links add up to.
    EXPECT_EQ(b.Valor(u8RS("SELECT COUNT(*) FROM TAB_RECEB_SEG R WHERE R.CM_TOTAL <> "
                           "(SELECT COALESCE(SUM(L.CM_VALOR), 0) FROM TAB_CTR_RECEB_OS_SEG L WHERE L.CM_COD_RECEB_SEG = R.CM_COD_RECEB_SEG)"))
                  .toInt(),
              0);
}

// "Remover" of an order: the question, then the link deleted and the total summed again at once.
TEST(RecebSeguradora, RemovingAnOrderSumsTheTotalAgainAtOnce)
{
    TTesteBanco b;
    preparaRS(b);
    TReciboRS t(b);
    t.r.Abre(kSegRS, -1, 51, TCentavos::DeReais(1000));
    t.r.IncluiOrdens({{52, TCentavos::DeCentavos(50000), u8RS("1002")}});
    const int iReceb = t.r.iCodReceb;
    b.msg.respostas = {false};
    qsizetype ditas = b.msg.ditas.size();
    EXPECT_FALSE(t.r.RemoveOrdem(0));
    EXPECT_EQ(ditasRS(b.msg, ditas), QStringList{u8RS("Deseja remover a Ordem de Serviço 1001 do recebimento?")});
    EXPECT_EQ(t.r.Ordens.size(), 2);
    b.msg.respostas = {true};
    ditas = b.msg.ditas.size();
    EXPECT_TRUE(t.r.RemoveOrdem(0));
    EXPECT_EQ(ditasRS(b.msg, ditas), (QStringList{u8RS("Deseja remover a Ordem de Serviço 1001 do recebimento?"),
                                                  u8RS("A Ordem de Serviço foi removida do recebimento com sucesso.")}));
    EXPECT_EQ(b.msg.ditas.last().titulo, u8RS("Informação"));
    ASSERT_EQ(t.r.Ordens.size(), 1);
    EXPECT_EQ(t.r.Ordens.at(0).iCodOs, 52);
    EXPECT_EQ(b.Valor(u8RS("SELECT CM_TOTAL FROM TAB_RECEB_SEG WHERE CM_COD_RECEB_SEG = ?"), {iReceb}).toDouble(), 500.0);
    EXPECT_EQ(t.r.Totais.iOs.Centavos(), 50000);
    // The removed order is offered again.
    EXPECT_EQ(TRecebSeguradora::OrdensDisponiveis(*b.dm, kSegRS).size(), 1);
}

// The income entries' buttons on an empty and a full grid, and "Cancelar Recebimento", which is
// refused while the entries add up to more than 0.
TEST(RecebSeguradora, EntriesAndCancelling)
{
    TTesteBanco b;
    preparaRS(b);
    TReciboRS t(b);
    t.r.Abre(kSegRS, -1, 51, TCentavos::DeReais(1000));
    const int iReceb = t.r.iCodReceb;
    qsizetype ditas = b.msg.ditas.size();
    EXPECT_FALSE(t.r.AlteraEntrada(-1));
    EXPECT_FALSE(t.r.RemoveEntrada(-1));
    EXPECT_EQ(ditasRS(b.msg, ditas), (QStringList{u8RS("Nenhuma recebimento selecionado para ser editado."),
                                                  u8RS("Nenhum recebimento selecionado para ser excluído.")}));
    entradaRS(b, 711, iReceb, 300, "EM ABERTO");
    t.r.LeEntradas();
    EXPECT_TRUE(t.r.AlteraEntrada(0));
    EXPECT_EQ(t.abertas.last().first, u8RS("TFrmReceita"));
    EXPECT_EQ(t.propriedade(t.abertas.size() - 1, "iCodConta").toInt(), 711);

    ditas = b.msg.ditas.size();
    EXPECT_FALSE(t.r.Cancelar());
    EXPECT_EQ(ditasRS(b.msg, ditas), QStringList{u8RS("Necessário excluir todas as formas de recebimento cancelar.")});
    b.msg.respostas = {true};
    EXPECT_TRUE(t.r.RemoveEntrada(0));
    EXPECT_EQ(b.msg.ditas.last().texto, u8RS("O recebimento selecionado foi excluído."));
    EXPECT_EQ(b.Valor(u8RS("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA = 711")).toInt(), 0);
    EXPECT_EQ(t.r.Totais.iLancado.Centavos(), 0);

    b.msg.respostas = {false};
    EXPECT_FALSE(t.r.Cancelar());
    EXPECT_EQ(b.msg.ditas.last().texto, u8RS("Deseja CANCELAR esse RECEBIMENTO?"));
    b.msg.respostas = {true};
    EXPECT_TRUE(t.r.Cancelar());
    EXPECT_EQ(b.msg.ditas.last().texto, u8RS("O recebimento foi removido com sucesso."));
    EXPECT_EQ(b.Valor(u8RS("SELECT COUNT(*) FROM TAB_RECEB_SEG WHERE CM_COD_RECEB_SEG = ?"), {iReceb}).toInt(), 0);
    EXPECT_EQ(b.Valor(u8RS("SELECT COUNT(*) FROM TAB_CTR_RECEB_OS_SEG WHERE CM_COD_RECEB_SEG = ?"), {iReceb}).toInt(), 0);
}

// The window driven as a user would: opened by the order window's road, an order added through
// the real picker, the discount through the real prompt, the close box refused, "Concluir"
// answered No, then "Cancelar Recebimento".
TEST(RecebSeguradora, TheWindowDrivenOffscreen)
{
    TTesteBanco b;
    preparaRS(b);
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmRecebSeguradora>(janela, QStringLiteral("TFrmRecebSeguradora"), *b.dm, nullptr,
                                                {{"iCodSeg", kSegRS}, {"iCodReceb", -1}, {"iCodOSPagar", 51}, {"dValorOS", 1000.0}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u8RS("RECEBIMENTO DA SEGURADORA"));
    EXPECT_GT(w->iCodReceb, 0);
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtSeguradora")->text(), u8RS("PROTEÇÃO SEGUROS S.A."));
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtCNPJ")->text(), u8RS("12.345.678/0001-90"));
    QTableView* grade = AchaControle<QTableView>(w, "GridOS");
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), u8RS("1001"));
    EXPECT_EQ(grade->model()->headerData(6, Qt::Horizontal).toString(), u8RS("Nº Sinistro"));
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtOSSendoReceb")->text(), u8RS("1.000,00"));

    bool bPicker = false;
    QuandoAbrir<TFrmOsSeguradora>([&](TFrmOsSeguradora* p) {
        bPicker = true;
        EXPECT_EQ(p->windowTitle(), u8RS("RELAÇÃO DE ORDENS DE SERVIÇO - SEGURADORA"));
        EXPECT_EQ(p->EdtSeguradora->text(), u8RS("PROTEÇÃO SEGUROS S.A."));
        auto* m = qobject_cast<QStandardItemModel*>(p->GridOS->model());
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->index(0, TFrmOsSeguradora::ColNumero).data().toString(), u8RS("1002"));
        b.msg.respostas = {};
        p->BtnConcluir->click(); // nothing marked
        EXPECT_EQ(b.msg.ditas.last().texto, u8RS("Nenhuma OS marcado para ser adicionado."));
        p->BtnMarcarTodos->click();
        EXPECT_EQ(p->EdtTotalSelecionado->text(), u8RS("500,00"));
        p->BtnDesmarcarTodos->click();
        EXPECT_EQ(p->EdtTotalSelecionado->text(), u8RS("0,00"));
        m->item(0, TFrmOsSeguradora::ColMarcada)->setCheckState(Qt::Checked);
        EXPECT_EQ(p->EdtTotalSelecionado->text(), u8RS("500,00"));
        b.msg.respostas = {true};
        p->BtnConcluir->click();
        EXPECT_EQ(b.msg.ditas.last().texto, u8RS("Deseja incluir as Ordens de Serviço marcadas na fatura?"));
        EXPECT_FALSE(p->isVisible());
    });
    w->BtnAdicionarOS->click();
    EXPECT_TRUE(bPicker);
    EXPECT_EQ(grade->model()->rowCount(), 2);
    EXPECT_EQ(w->EdtOSSendoReceb->text(), u8RS("1.500,00"));

    bool bPrompt = false;
    QuandoAbrir<TFrmDefAcreDesc>([&](TFrmDefAcreDesc* d) {
        bPrompt = true;
        EXPECT_EQ(d->windowTitle(), u8RS("INFORME O DESCONTO"));
        EXPECT_EQ(d->lblTotal->text(), u8RS("Total do Receb."));
        EXPECT_EQ(d->EdtTotal->text(), u8RS("1.500,00"));
        DigitaEm(d->EdtValor, u8RS("100,00"));
        d->BtnAplicar->click();
    });
    w->BtnDesconto->click();
    EXPECT_TRUE(bPrompt);
    EXPECT_EQ(w->EdtDesconto->text(), u8RS("100,00"));
    EXPECT_EQ(w->EdtReceber->text(), u8RS("1.400,00"));
    EXPECT_EQ(w->EdtLancado->text(), u8RS("0,00"));
    EXPECT_EQ(w->EdtRestante->text(), u8RS("1.400,00"));
    EXPECT_DOUBLE_EQ(w->property("dRestante").toDouble(), 1400.0);

    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(b.msg.ditas.last().texto,
              u8RS("Utilize o botão: CANCELAR RECEBIMENTO ou CONCLUIR RECEBIMENTO para fechar essa janela."));
    b.msg.respostas = {false};
    w->BtnConcluir->click();
    EXPECT_EQ(b.msg.ditas.last().texto, u8RS("O valor lançado é INFERIOR ao VALOR A RECEBER.\nDeseja CONCLUIR?"));
    EXPECT_TRUE(w->isVisible());

    const int iReceb = w->iCodReceb;
    b.msg.respostas = {true};
    w->BtnCancelar->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(b.Valor(u8RS("SELECT COUNT(*) FROM TAB_RECEB_SEG WHERE CM_COD_RECEB_SEG = ?"), {iReceb}).toInt(), 0);
}

// An existing receipt reopened by its key shows its orders, entries and stored discount.
TEST(RecebSeguradora, AnExistingReceiptOpensWithItsFigures)
{
    TTesteBanco b;
    preparaRS(b);
    TReciboRS t(b);
    t.r.Abre(kSegRS, -1, 51, TCentavos::DeReais(1000));
    t.r.DefineDesconto(TCentavos::DeCentavos(2550));
    entradaRS(b, 721, t.r.iCodReceb, 500, "EM ABERTO");
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmRecebSeguradora>(janela, QStringLiteral("TFrmRecebSeguradora"), *b.dm, nullptr,
                                                {{"iCodSeg", kSegRS}, {"iCodReceb", t.r.iCodReceb}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->iCodReceb, t.r.iCodReceb);
    EXPECT_EQ(b.Valor(u8RS("SELECT COUNT(*) FROM TAB_RECEB_SEG")).toInt(), 1);
    EXPECT_EQ(w->EdtDesconto->text(), u8RS("25,50"));
    EXPECT_EQ(w->EdtReceber->text(), u8RS("974,50"));
    EXPECT_EQ(w->EdtLancado->text(), u8RS("500,00"));
    EXPECT_EQ(w->EdtRestante->text(), u8RS("474,50"));
    EXPECT_EQ(w->GridRecebimentos->model()->rowCount(), 1);
    EXPECT_EQ(w->GridRecebimentos->model()->index(0, 5).data().toString(), u8RS("EM ABERTO"));
}

// The printout as PDF: the insurer, the orders, the six figures as shown and the entries; the
// path keeps its folder and case and gets ".PDF".
TEST(RecebSeguradora, ThePdfIsWritten)
{
    TTesteBanco b;
    preparaRS(b);
    TReciboRS t(b);
    t.r.Abre(kSegRS, -1, 51, TCentavos::DeReais(1000));
    t.r.IncluiOrdens({{52, TCentavos::DeCentavos(50000), u8RS("1002")}});
    t.r.DefineDesconto(TCentavos::DeCentavos(10000));
    entradaRS(b, 731, t.r.iCodReceb, 1400, "PAGO");
    QTemporaryDir pasta;
    TFrmDMRecebSeguradora modulo(*b.dm);
    modulo.iCodSeg = kSegRS;
    modulo.iCodReceb = t.r.iCodReceb;
    modulo.sOSSendoReceb = u8RS("1.500,00");
    modulo.sDescontos = u8RS("100,00");
    modulo.sAcrescimo = u8RS("0,00");
    modulo.sReceber = u8RS("1.400,00");
    modulo.sLancado = u8RS("1.400,00");
    modulo.sRestante = u8RS("0,00");
    const QString base = pasta.filePath(QStringLiteral("recibo"));
    ASSERT_TRUE(modulo.GerarPDF(base)) << modulo.Erro().toStdString();
    const QString pdf = base + QStringLiteral(".PDF");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = Pdf::Texto(pdf).simplified();
    for (const char* esperado : {"DADOS DA SEGURADORA", "PROTEÇÃO SEGUROS S.A.", "12.345.678/0001-90", "ORDENS DE SERVIÇO", "1001",
                                 "1002", "JOSÉ DA SILVA", "SIN-1002", "APO-1001", "TOTAIS R$", "OS sendo recebidas", "Dívida restante",
                                 "1.500,00", "1.400,00", "RECEBIMENTOS", "SERVICOS PRESTADOS", "BANCO DAS SEGURADORAS", "PAGO",
                                 "Página 1 de 1"})
        EXPECT_TRUE(texto.contains(u8RS(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_LT(texto.indexOf(u8RS("ORDENS DE SERVIÇO")), texto.indexOf(u8RS("TOTAIS R$")));
    EXPECT_LT(texto.indexOf(u8RS("TOTAIS R$")), texto.indexOf(u8RS("RECEBIMENTOS")));
    // Written again only after the question.
    b.msg.respostas = {false};
    EXPECT_FALSE(modulo.GerarPDF(base));
    EXPECT_EQ(b.msg.ditas.last().texto, u8RS("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?"));
}

// The launcher's "Novo Recebimento": the insurer picker first; nothing opens without a choice,
// and a new receipt of the chosen insurer otherwise.
TEST(RecebSeguradora, NovoRecebimentoAsksTheInsurerFirst)
{
    TTesteBanco b;
    preparaRS(b);
    TFrmBotoes botoes(*b.dm);
    const TAcaoLancamento* acao = AcoesLancamento::ProcuraItem(QStringLiteral("PopSeguradora"), QStringLiteral("NovoRecebSeg"));
    ASSERT_NE(acao, nullptr);
    EXPECT_TRUE(acao->Disponivel());
    TLancamento l{*b.dm, botoes, *acao, nullptr};

    QuandoAbrir<TFrmSelSeg>([](TFrmSelSeg* sel) { sel->reject(); });
    ASSERT_TRUE(Janelas::ExecutaLancador(QStringLiteral("NovoRecebSeg"), l));
    EXPECT_EQ(b.Valor(u8RS("SELECT COUNT(*) FROM TAB_RECEB_SEG")).toInt(), 0);

    QuandoAbrir<TFrmSelSeg>([](TFrmSelSeg* sel) {
        for (int i = 0; i < sel->Selecao.Linhas(); ++i)
            if (sel->Selecao.Codigo(i) == kSegRS)
                sel->DbGridFornec->setCurrentIndex(sel->DbGridFornec->model()->index(i, 0));
        sel->BitBtn1->click();
    });
    int iSegVisto = -1;
    QString sNomeVisto;
    QuandoAbrir<TFrmRecebSeguradora>([&](TFrmRecebSeguradora* w) {
        iSegVisto = w->iCodSeg;
        sNomeVisto = w->EdtSeguradora->text();
        EXPECT_GT(w->iCodReceb, 0);
        EXPECT_EQ(w->GridOS->model()->rowCount(), 0);
        b.msg.respostas = {true};
        w->BtnCancelar->click();
    });
    ASSERT_TRUE(Janelas::ExecutaLancador(QStringLiteral("NovoRecebSeg"), l));
    EXPECT_EQ(iSegVisto, kSegRS);
    EXPECT_EQ(sNomeVisto, u8RS("PROTEÇÃO SEGUROS S.A."));
    EXPECT_EQ(b.msg.ditas.last().texto, u8RS("O recebimento foi removido com sucesso."));
    EXPECT_EQ(b.Valor(u8RS("SELECT COUNT(*) FROM TAB_RECEB_SEG")).toInt(), 0);
}
