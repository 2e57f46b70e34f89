// The entries list: its filters, totals, sort and supplier column; deleting an entry (stock back
// out, refused while it has expenses, NF-e documents or a supplier payment); the status switches
// refused from the wrong status; and the window driven offscreen with the entry's older bills.
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"
#include "payables/FrmLancCtasFornec.h"
#include "stock/FrmNovaEntradaProd.h"
#include "stock/FrmNovoEntradaProd.h"
#include "payables/FrmPagamentoNf.h"
#include "payables/LancCtasFornec.h"
#include "stock/NovoEntradaProd.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QComboBox>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

class NovoEntradaProd_ : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS) VALUES (5, 'AUTOPEÇAS SUL LTDA', 'SUL')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS) VALUES (6, 'DISTRIBUIDORA NORTE', 'NORTE')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
                "CM_QTD_RSV, CM_QTD_DSP) VALUES (7, 'PASTILHA', 'AT', 0, 0, 0, 0, 0)"));
        entrada(1, "NF-100", QDate(2026, 3, 5), 5, nullptr, 100.00, "EM ABERTO");
        entrada(2, "200", QDate(2026, 3, 20), 6, nullptr, 50.50, "CONTA A PAGAR");
        entrada(3, "1%0", QDate(2026, 3, 25), -1, "BALCÃO DO JOÃO", 10.00, "QUITADA");
        entrada(4, "300", QDate(2026, 4, 2), 5, nullptr, 7.25, "FATURADA");
        entrada(5, "9100", QDate(2026, 3, 28), 99, nullptr, 1.00, "EM ABERTO"); // its supplier was deleted
    }
    void entrada(int cod, const char* nr, const QDate& data, int codFor, const char* forNec, double total, const char* status)
    {
        b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_FOR_NEC, CM_VAL_NF, CM_STA_TUS, "
                "CM_TEM_NFE) VALUES (?, ?, ?, ?, ?, ?, ?, 'N')"),
              {cod, s(nr), data, codFor > 0 ? QVariant(codFor) : QVariant(), forNec ? s(forNec) : QVariant(), total,
               s(status)});
    }
    void linha(int codIte, int codNf, double qtd)
    {
        b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_QTD_ENTR, CM_FAT_CONV, "
                "CM_QTD_CONV, CM_VAL_UNI, CM_VAL_TOT, CM_DES_ITE) VALUES (?, ?, 7, ?, ?, 'M', 1, 10, 10, 'PASTILHA')"),
              {codIte, codNf, qtd, qtd});
    }
    void despesa(int codConta, int codNf)
    {
        b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_NF, CM_VALOR, CM_DAT_VENC, CM_STA_TUS, CM_COD_TIP_CTA, "
                "CM_COD_DESCR_CTA, CM_COD_CATEG_CTA, CM_COD_BCO_CTA, CM_PARCELA, CM_TIP_ORIG_DEST, CM_COD_FOR) "
                "VALUES (?, ?, 25.5, '2026-04-10', 'ABERTO', 3, 6, 3, 1, '1/2', 'FORNECEDOR', 5)"),
              {codConta, codNf});
    }
    std::vector<int> lista(TNovoEntradaProd& l)
    {
        std::vector<int> r;
        QSqlQuery q = l.Lista();
        while (q.next())
            r.push_back(q.value(0).toInt());
        return r;
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    QString status(int cod) { return b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {cod}).toString(); }
    bool existe(int cod) { return b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {cod}).toInt() == 1; }
};

TEST_F(NovoEntradaProd_, FiltrosETotais)
{
    struct Caso {
        const char* nome;
        bool semFiltro;
        int codFor;
        const char* numero;
        bool comeca;
        std::vector<int> codigos; // ordered by the date, newest first
        qint64 total;
    } casos[] = {
        {"março", false, -1, "", false, {5, 3, 2, 1}, 16150},
        {"sem filtro", true, -1, "", false, {4, 5, 3, 2, 1}, 16875},
        {"fornecedor", true, 5, "", false, {4, 1}, 10725},
        {"tem 00", false, -1, "00", false, {5, 2, 1}, 15150},
        {"começa com 9", false, -1, "9", true, {5}, 100},
        {"o % é um caractere", true, -1, "%", false, {3}, 1000},
        {"nenhuma", false, -1, "' OR 1=1 --", false, {}, 0},
    };
    for (const Caso& c : casos) {
        TNovoEntradaProd l(*b.dm);
        l.Filtro.De = QDate(2026, 3, 1);
        l.Filtro.Ate = QDate(2026, 3, 31);
        l.Filtro.bSemFiltro = c.semFiltro;
        l.Filtro.iCodFor = c.codFor;
        l.Filtro.sNumero = s(c.numero);
        l.Filtro.bComecaCom = c.comeca;
        l.Ordem = TOrdemEntradas::Data;
        EXPECT_EQ(lista(l), c.codigos) << c.nome;
        TCentavos valor = TCentavos::DeCentavos(-1);
        int qtd = -1;
        l.Totais(valor, qtd);
        EXPECT_EQ(valor.Centavos(), c.total) << c.nome;
        EXPECT_EQ(qtd, int(c.codigos.size())) << c.nome;
    }
}

TEST_F(NovoEntradaProd_, OrdemPeloTituloEFornecedorDaGrade)
{
    TNovoEntradaProd l(*b.dm);
    l.Filtro.bSemFiltro = true;
    struct {
        const char* titulo;
        std::vector<int> codigos;
    } ordens[] = {{"Nr.", {3, 2, 4, 5, 1}}, {"Geral", {5, 4, 3, 2, 1}}, {"Situação", {4, 5, 3, 2, 1}}};
    for (const auto& o : ordens) {
        l.OrdenaPeloTitulo(s(o.titulo));
        EXPECT_EQ(lista(l), o.codigos) << o.titulo;
    }
    l.OrdenaPeloTitulo(s("Fornecedor"));
    EXPECT_EQ(l.Ordem, TOrdemEntradas::Fornec);

    const auto fornecedores = [&] {
        std::map<int, QString> r;
        QSqlQuery q = l.Lista();
        while (q.next())
            r[q.value(s("CM_COD_NF")).toInt()] = q.value(s("FORNECEDOR")).toString();
        return r;
    };
    auto f = fornecedores();
    EXPECT_EQ(f[1], s("AUTOPEÇAS SUL LTDA"));
    EXPECT_EQ(f[3], s("BALCÃO DO JOÃO"));
    EXPECT_EQ(f[5], QString());
    l.Filtro.bFantasia = true;
    f = fornecedores();
    EXPECT_EQ(f[1], s("SUL"));
    EXPECT_EQ(f[2], s("NORTE"));
    EXPECT_EQ(f[3], s("BALCÃO DO JOÃO"));
}

TEST_F(NovoEntradaProd_, ExcluirTiraOEstoqueEAsContasAntigas)
{
    linha(1, 1, 3);
    linha(2, 1, 2.5);
    TLancCtasFornec c(*b.dm, 1);
    ASSERT_TRUE(c.Abre());
    ASSERT_TRUE(c.LancaParcelas(2, QDate::currentDate(), 1));
    ASSERT_EQ(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7")).toDouble(), 5.5);

    TNovoEntradaProd l(*b.dm);
    b.msg.respostas = {false};
    EXPECT_FALSE(l.Exclui(1, s("EM ABERTO")));
    EXPECT_EQ(ultima(), s("Deseja excluir essa ENTRADA?"));
    EXPECT_TRUE(existe(1));
    b.msg.respostas = {true};
    EXPECT_TRUE(l.Exclui(1, s("EM ABERTO")));
    EXPECT_EQ(ultima(), s("A ENTRADA foi excluída com sucesso."));
    EXPECT_FALSE(existe(1));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = 1")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_NF = 1")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7")).toDouble(), 0);
}

TEST_F(NovoEntradaProd_, ExcluirRecusado)
{
    despesa(1, 2);
    b.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_NF, CM_COD_DANFE) VALUES (1, 5, 77)"));
    struct {
        int cod;
        const char* status;
        const char* diz;
    } casos[] = {
        {-1, "", "Nenhuma ENTRADA selecionada para ser excluída."},
        {3, "QUITADA",
         "Não é possível EXCLUIR uma entrada com a situação: QUITADA/FATURA. Você deve remover essa ENTRADA do pagamento de "
         "fornecedor para poder excluir a entrada."},
        {4, "FATURADA",
         "Não é possível EXCLUIR uma entrada com a situação: QUITADA/FATURA. Você deve remover essa ENTRADA do pagamento de "
         "fornecedor para poder excluir a entrada."},
        {2, "CONTA A PAGAR",
         "Essa ENTRADA possui DESPESAS lançadas no financeiro. Exclua essas despesas antes de excluir a entrada."},
        {5, "EM ABERTO", "Essa ENTRADA possui um documento de NF-e vinculado a ela. Não é possível excluí-la."},
        // Read as open, but another station has put it in a supplier payment since.
        {4, "EM ABERTO", "A situação dessa ENTRADA foi alterada em outra estação. Atualize a lista e tente novamente."},
    };
    TNovoEntradaProd l(*b.dm);
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_FALSE(l.Exclui(c.cod, s(c.status))) << c.cod;
        EXPECT_EQ(ultima(), s(c.diz)) << c.cod;
    }
    for (int cod : {2, 3, 4, 5})
        EXPECT_TRUE(existe(cod)) << cod;
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_NF = 2")).toInt(), 1);
}

TEST_F(NovoEntradaProd_, MudancasDeSituacao)
{
    despesa(1, 2);
    entrada(6, "600", QDate(2026, 3, 1), 5, nullptr, 5.00, "CONTA A PAGAR"); // its expenses were all deleted
    // Its bills are in the older accounts table: back to open, it could be paid a second time.
    entrada(7, "700", QDate(2026, 3, 1), 5, nullptr, 8.00, "CONTA A PAGAR");
    b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_NF, CM_VAL_REAL, CM_TIP_CTA, CM_STA_TUS) VALUES (1, 7, 8, 'PG', 'ABERTO')"));
    const QString sucesso = s("A situação foi alterada com sucesso.");
    struct {
        bool paraContaAPagar;
        int cod;
        const char* lido;
        bool muda;
        const char* diz;
        const char* fica;
    } casos[] = {
        {true, -1, "", false, "Nenhuma ENTRADA na grade para ser alterada a situação.", ""},
        {true, 3, "QUITADA", false, "Só é possivel alterar a situação para CONTA A PAGAR de um entrada que está EM ABERTO.",
         "QUITADA"},
        {true, 2, "CONTA A PAGAR", false,
         "Só é possivel alterar a situação para CONTA A PAGAR de um entrada que está EM ABERTO.", "CONTA A PAGAR"},
        {true, 4, "EM ABERTO", false, "A situação dessa ENTRADA foi alterada em outra estação. Atualize a lista e tente novamente.",
         "FATURADA"},
        {true, 1, "EM ABERTO", true, "A situação foi alterada com sucesso.", "CONTA A PAGAR"},
        {false, -1, "", false, "Nenhuma ENTRADA na grade para ser alterada a situação.", ""},
        {false, 5, "EM ABERTO", false,
         "Só é possivel alterar a situação para EM ABERTO de um entrada que está como CONTA A PAGAR.", "EM ABERTO"},
        {false, 2, "CONTA A PAGAR", false,
         "Essa ENTRADA possui DESPESAS lançadas. Portanto não é possível alterar sua situação sem antes excluir essas contas.",
         "CONTA A PAGAR"},
        {false, 7, "CONTA A PAGAR", false,
         "Essa ENTRADA possui DESPESAS lançadas. Portanto não é possível alterar sua situação sem antes excluir essas contas.",
         "CONTA A PAGAR"},
        {false, 6, "CONTA A PAGAR", true, "A situação foi alterada com sucesso.", "EM ABERTO"},
        {false, 6, "CONTA A PAGAR", false,
         "A situação dessa ENTRADA foi alterada em outra estação. Atualize a lista e tente novamente.", "EM ABERTO"},
    };
    TNovoEntradaProd l(*b.dm);
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        const bool r = c.paraContaAPagar ? l.ParaContaAPagar(c.cod, s(c.lido)) : l.ParaEmAberto(c.cod, s(c.lido));
        EXPECT_EQ(r, c.muda) << c.cod << " " << c.lido;
        EXPECT_EQ(ultima(), s(c.diz)) << c.cod << " " << c.lido;
        if (c.cod > 0)
            EXPECT_EQ(status(c.cod), s(c.fica)) << c.cod;
    }
    (void)sucesso;
}

TEST_F(NovoEntradaProd_, DespesasLancadasPassamAEntradaParaContaAPagar)
{
    TNovoEntradaProd l(*b.dm);
    EXPECT_FALSE(l.ContaAPagarSeTemDespesas(1));
    EXPECT_EQ(status(1), s("EM ABERTO"));
    despesa(1, 1);
    EXPECT_TRUE(l.ContaAPagarSeTemDespesas(1));
    EXPECT_EQ(status(1), s("CONTA A PAGAR"));
    despesa(2, 3);
    EXPECT_FALSE(l.ContaAPagarSeTemDespesas(3));
    EXPECT_EQ(status(3), s("QUITADA"));
}

TEST_F(NovoEntradaProd_, FinanceiroEPartesDoPagamento)
{
    despesa(1, 2);
    // A row without its category is not shown.
    b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_NF, CM_VALOR, CM_COD_TIP_CTA, CM_COD_DESCR_CTA, "
            "CM_COD_CATEG_CTA, CM_COD_BCO_CTA) VALUES (2, 2, 1, 3, 6, 999, 1)"));
    TNovoEntradaProd l(*b.dm);
    QSqlQuery q = l.Financeiro(2);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(s("DESCRICAO")).toString(), s("SAIDA DE VALORES(1/2)"));
    EXPECT_EQ(q.value(s("TIPO")).toString(), s("VARIAVEL"));
    EXPECT_EQ(q.value(s("CM_NOME_CTA")).toString(), s("CAIXA INTERNO"));
    EXPECT_EQ(q.value(s("PAGAR_A")).toString(), s("AUTOPEÇAS SUL LTDA"));
    EXPECT_EQ(q.value(s("VENCIMENTO")).toDate(), QDate(2026, 4, 10));
    EXPECT_FALSE(q.next());

    b.Sql(s("INSERT INTO TAB_CTR_NF_PGT_FORNEC (CM_COD_CTR_PGT_FORNEC, CM_COD_PGT_FOR, CM_COD_NF) VALUES (1, 40, 4)"));
    b.Sql(s("INSERT INTO TAB_FOR_PGT_FORNEC (CM_COD_FOR_PGT, CM_COD_PGT_FOR, CM_FORMA, CM_VAL_PGT, CM_DATA, CM_BOM_PAR, "
            "CM_COD_BCO) VALUES (1, 40, 'CHQ', 5, '2026-04-02', '2026-05-02', 1)"));
    b.Sql(s("INSERT INTO TAB_FOR_PGT_FORNEC (CM_COD_FOR_PGT, CM_COD_PGT_FOR, CM_FORMA, CM_VAL_PGT, CM_DATA, CM_BOM_PAR) "
            "VALUES (2, 40, 'CAR', 2.25, '2026-04-03', '2026-05-03')"));
    EXPECT_EQ(l.PrimeiroPagamento(4), 40);
    EXPECT_EQ(l.PrimeiroPagamento(1), -1);
    QSqlQuery p = l.PartesPagamento(4);
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(s("FORMA")).toString(), s("CHEQUE"));
    EXPECT_EQ(p.value(s("BOM_PARA")).toDate(), QDate(2026, 5, 2));
    EXPECT_EQ(p.value(s("CM_NOME_CTA")).toString(), s("CAIXA INTERNO"));
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(s("FORMA")).toString(), s("CARTÃO"));
    EXPECT_TRUE(p.value(s("BOM_PARA")).isNull());
    EXPECT_FALSE(p.next());
}

// ---- the windows --------------------------------------------------------------------------------------

class FrmNovoEntradaProd_ : public NovoEntradaProd_ {
protected:
    std::unique_ptr<QDialog> janela;
    TFrmNovoEntradaProd* f = nullptr;

    void abre(int iCodAbre)
    {
        f = MostraJanela<TFrmNovoEntradaProd>(janela, s("TFrmNovoEntradaProd"), *b.dm, nullptr, {{"iCodAbre", iCodAbre}});
        ASSERT_TRUE(f);
        f->ChkSemFiltro->click();
    }
};

TEST_F(FrmNovoEntradaProd_, AbreNoMesDoServidorComAEntradaPedidaEListaTodasSemFiltro)
{
    const QDate hoje = b.dm->DataServidor();
    entrada(8, "HOJE-1", hoje, 5, nullptr, 3.00, "EM ABERTO");
    entrada(9, "HOJE-2", QDate(hoje.year(), hoje.month(), 1), 6, nullptr, 4.00, "QUITADA");
    f = MostraJanela<TFrmNovoEntradaProd>(janela, s("TFrmNovoEntradaProd"), *b.dm, nullptr, {{"iCodAbre", 9}});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), s("ENTRADA DE PRODUTOS POR NF, PEDIDO, CUPOM ETC."));
    EXPECT_EQ(f->EdtDe->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(f->EdtAte->date(), hoje);
    EXPECT_EQ(f->QryEntradas->rowCount(), 2);
    EXPECT_EQ(f->EdtQtdEntradas->text(), s("2"));
    EXPECT_EQ(f->EdtValor->text(), s("7,00"));
    EXPECT_EQ(f->EdtFornecedor->text(), s("TODOS"));
    EXPECT_EQ(f->CodAtual(), 9);
    f->BtnAlterar->click();
    EXPECT_EQ(ultima(), s("Não é possível ALTERAR uma entrada com a situação: QUITADA/FATURA. Você deve remover essa ENTRADA "
                          "do pagamento de fornecedor para poder alterar a entrada."));
    EXPECT_TRUE(f->DbGridPgtNf->isHidden());
    EXPECT_FALSE(f->DbGridPgtFornec->isHidden());

    f->ChkSemFiltro->click();
    EXPECT_EQ(f->QryEntradas->rowCount(), 7);
    EXPECT_EQ(f->EdtValor->text(), s("175,75"));
    // The number typed, and Enter.
    DigitaEm(f->EdtNum, s("HOJE"));
    QTest::keyClick(f->EdtNum, Qt::Key_Return);
    EXPECT_EQ(f->QryEntradas->rowCount(), 2);
    // "Fantasia" shows the suppliers' fantasy names, keeping the current entry.
    f->DbGridEntradas->setCurrentIndex(f->QryEntradas->index(1, 1));
    const int atual = f->CodAtual();
    f->RdbFantasia->click();
    EXPECT_EQ(f->CodAtual(), atual);
    QStringList nomes;
    for (int i = 0; i < f->QryEntradas->rowCount(); ++i)
        nomes << f->QryEntradas->Campo(i, s("FORNECEDOR")).toString();
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{s("NORTE"), s("SUL")}));
}

TEST_F(FrmNovoEntradaProd_, NovaEntradaEAlterarAbremAJanelaDaEntradaEListamDeNovo)
{
    abre(-1);
    // "Nova Entrada" opens the entry window on a new entry; cancelling it leaves no entry behind.
    int visto = 0;
    QuandoAbrir<TFrmNovaEntradaProd>([&](TFrmNovaEntradaProd* w) {
        visto = w->iCodEntrada;
        b.msg.respostas = {true};
        w->BtnCancelarEntrada->click();
    });
    const int antes = f->QryEntradas->rowCount();
    f->BtnNovaEntrada->click();
    EXPECT_GT(visto, 5);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {visto}).toInt(), 0);
    EXPECT_EQ(f->QryEntradas->rowCount(), antes);

    // "Alterar" opens it on the current entry, and the list shows what was typed there.
    for (int i = 0; i < f->QryEntradas->rowCount(); ++i)
        if (f->QryEntradas->Campo(i, s("CM_COD_NF")).toInt() == 1)
            f->DbGridEntradas->setCurrentIndex(f->QryEntradas->index(i, 1));
    ASSERT_EQ(f->CodAtual(), 1);
    visto = 0;
    QuandoAbrir<TFrmNovaEntradaProd>([&](TFrmNovaEntradaProd* w) {
        visto = w->iCodEntrada;
        b.Sql(s("UPDATE TAB_CAD_NF SET CM_NR_NF = 'NF-101' WHERE CM_COD_NF = 1"));
        w->done(QDialog::Accepted);
    });
    f->BtnAlterar->click();
    EXPECT_EQ(visto, 1);
    bool achou = false;
    for (int i = 0; i < f->QryEntradas->rowCount(); ++i)
        achou = achou || f->QryEntradas->Campo(i, s("CM_NR_NF")).toString() == s("NF-101");
    EXPECT_TRUE(achou);
}

// An entry another station paid after the list was read is refused as the list's own paid ones:
// neither its editor nor the expense window opens on the status the grid still shows.
TEST_F(FrmNovoEntradaProd_, UmaEntradaPagaEmOutraEstacaoDepoisDaListaNaoEAlteradaNemVaiAoFinanceiro)
{
    bool abriuDespesas = false;
    const Janelas::TRegistro despesas(s("TFrmLancDespesasProd"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        abriuDespesas = true;
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    abre(-1);
    // The list reads entry 1 open; another station then takes it into a payment.
    auto pagaDepoisDaLista = [&](const QString& situacao) {
        b.Sql(s("UPDATE TAB_CAD_NF SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_NF = 1"));
        f->Filtra();
        for (int i = 0; i < f->QryEntradas->rowCount(); ++i)
            if (f->QryEntradas->Campo(i, s("CM_COD_NF")).toInt() == 1)
                f->DbGridEntradas->setCurrentIndex(f->QryEntradas->index(i, 1));
        ASSERT_EQ(f->CodAtual(), 1);
        ASSERT_EQ(f->StatusAtual(), s("EM ABERTO"));
        b.Sql(s("UPDATE TAB_CAD_NF SET CM_STA_TUS = ? WHERE CM_COD_NF = 1"), {situacao});
    };
    for (const QString situacao : {s("QUITADA"), s("FATURADA")}) {
        pagaDepoisDaLista(situacao);
        bool abriuEditor = false;
        QTimer vigia; // stops with the test, whether the editor opened or not
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (auto* w = qobject_cast<TFrmNovaEntradaProd*>(QApplication::activeModalWidget())) {
                abriuEditor = true;
                w->done(QDialog::Rejected);
            }
        });
        vigia.start(10);
        f->BtnAlterar->click();
        vigia.stop();
        EXPECT_FALSE(abriuEditor) << situacao.toStdString();
        EXPECT_EQ(ultima(), s("Não é possível ALTERAR uma entrada com a situação: QUITADA/FATURA. Você deve remover essa "
                              "ENTRADA do pagamento de fornecedor para poder alterar a entrada."))
            << situacao.toStdString();

        pagaDepoisDaLista(situacao);
        abriuDespesas = false;
        f->PagarFinanceiro1->trigger();
        EXPECT_FALSE(abriuDespesas) << situacao.toStdString();
        EXPECT_EQ(ultima(), s("Não é possível pagar uma entrada com a situação: QUITADA/FATURADA.")) << situacao.toStdString();
        EXPECT_EQ(status(1), situacao);
    }
}

TEST_F(FrmNovoEntradaProd_, AlterarPagamentosAbreAsContasDaEntradaELancaParcelas)
{
    abre(-1);
    // "Alterar Pagamentos" of a "CONTA A PAGAR" entry without bills.
    for (int i = 0; i < f->QryEntradas->rowCount(); ++i)
        if (f->QryEntradas->Campo(i, s("CM_COD_NF")).toInt() == 2)
            f->DbGridEntradas->setCurrentIndex(f->QryEntradas->index(i, 1));
    ASSERT_EQ(f->CodAtual(), 2);
    EXPECT_FALSE(f->DbGridPgtNf->isHidden());
    f->BtnAlterarPagamentos->click();
    EXPECT_EQ(ultima(), s("Nenhuma situação para ser alterada."));

    TLancCtasFornec c(*b.dm, 2);
    ASSERT_TRUE(c.Abre());
    ASSERT_TRUE(c.LancaParcelas(1, QDate::currentDate(), 1));
    int vistoNF = 0;
    QString totalEntrada, totalLancado, divida;
    QuandoAbrir<TFrmLancCtasFornec>([&](TFrmLancCtasFornec* w) {
        vistoNF = w->iCodNF;
        // "Lançar pagamento" in three more instalments, the whole total already launched: nothing
        // is owed, so nothing more is split (the debt never goes below zero).
        QuandoAbrir<TFrmPagamentoNf>([](TFrmPagamentoNf* d) {
            EXPECT_EQ(d->windowTitle(), s("PAGAMENTO DA ENTRADA"));
            EXPECT_EQ(d->EdtParcelas->text(), s("1"));
            d->EdtParcelas->setText(s("3"));
            d->BtnLancar->click();
        });
        w->BtnLancarPagamento->click();
        totalEntrada = w->EdtTotalEntrada->text();
        totalLancado = w->EdtTotalLancado->text();
        divida = w->EdtDividaRestante->text();
        w->reject();
    });
    f->BtnAlterarPagamentos->click();
    EXPECT_EQ(vistoNF, 2);
    EXPECT_EQ(totalEntrada, s("50,50"));
    EXPECT_EQ(totalLancado, s("50,50"));
    EXPECT_EQ(divida, s("0,00"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_NF = 2")).toInt(), 1);
    EXPECT_EQ(std::llround(b.Valor(s("SELECT SUM(CM_VAL_REAL) FROM TAB_CAD_CTA WHERE CM_COD_NF = 2")).toDouble() * 100), 5050);
}

TEST_F(FrmNovoEntradaProd_, ExcluirPeloBotaoEMudarSituacaoPeloMenu)
{
    abre(-1);
    for (int i = 0; i < f->QryEntradas->rowCount(); ++i)
        if (f->QryEntradas->Campo(i, s("CM_COD_NF")).toInt() == 1)
            f->DbGridEntradas->setCurrentIndex(f->QryEntradas->index(i, 1));
    ASSERT_EQ(f->CodAtual(), 1);
    f->AlterarFinanceiro1->trigger();
    EXPECT_EQ(ultima(), s("A situação foi alterada com sucesso."));
    EXPECT_EQ(status(1), s("CONTA A PAGAR"));
    ASSERT_EQ(f->CodAtual(), 1) << "the entry stays current after the list is read again";
    EXPECT_EQ(f->StatusAtual(), s("CONTA A PAGAR"));
    f->AlterarEmAberto1->trigger();
    EXPECT_EQ(status(1), s("EM ABERTO"));

    b.msg.respostas = {true};
    f->BtnExcluir->click();
    EXPECT_EQ(ultima(), s("A ENTRADA foi excluída com sucesso."));
    EXPECT_FALSE(existe(1));
    EXPECT_EQ(f->QryEntradas->rowCount(), 4);
}

TEST_F(FrmNovoEntradaProd_, PeriodoPeloMesEDatasFora)
{
    abre(-1);
    f->ChkSemFiltro->click(); // back to the period
    f->EdtDe->setDate(QDate(2024, 5, 1));
    f->CmbMesChange(1); // "Fevereiro"
    EXPECT_EQ(f->EdtDe->date(), QDate(2024, 2, 1));
    EXPECT_EQ(f->EdtAte->date(), QDate(2024, 2, 29));
    EXPECT_EQ(f->QryEntradas->rowCount(), 0);
    f->CmbMesChange(2); // "Março" of the year of "De"
    EXPECT_EQ(f->EdtAte->date(), QDate(2024, 3, 31));

    f->CmbMes->setCurrentIndex(2);
    f->EdtDe->setDate(QDate(2026, 3, 1));
    f->EdtAte->setDate(QDate(2026, 3, 31));
    f->Filtra();
    EXPECT_EQ(f->QryEntradas->rowCount(), 4);
    // A "De" after "Até" is refused and goes back to the date it had.
    f->EdtDe->setFocus();
    QCoreApplication::processEvents();
    f->EdtDe->setDate(QDate(2026, 4, 5));
    f->DbGridEntradas->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(ultima(), s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
    EXPECT_EQ(f->EdtDe->date(), QDate(2026, 3, 1));
    // A "De" moved within the period refilters and sets the month.
    f->EdtDe->setFocus();
    QCoreApplication::processEvents();
    f->EdtDe->setDate(QDate(2026, 3, 21));
    f->DbGridEntradas->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->QryEntradas->rowCount(), 2);
    EXPECT_EQ(f->CmbMes->currentIndex(), 2);
    // An "Até" before "De" is refused and takes the date "De" had.
    f->EdtAte->setFocus();
    QCoreApplication::processEvents();
    f->EdtAte->setDate(QDate(2026, 3, 10));
    f->DbGridEntradas->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(ultima(), s("A data de ATÉ não pode ser maior que a data \"DE\"."));
    EXPECT_EQ(f->EdtAte->date(), QDate(2026, 3, 21));
}

TEST_F(FrmNovoEntradaProd_, FinanceiroSaidaSoPassaParaContaAPagarComDespesa)
{
    bool lanca = false;
    QVariant entradaVista, valorVisto;
    // The expense window stands in for the finance one: it launches an expense of the entry, or not.
    const Janelas::TRegistro despesas(s("TFrmLancDespesasProd"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [&, d] {
            entradaVista = d->property("iCodEntrada");
            valorVisto = d->property("dEntrada");
            if (lanca)
                despesa(9, entradaVista.toInt());
            d->accept();
        });
        return d;
    });
    abre(-1);
    for (int i = 0; i < f->QryEntradas->rowCount(); ++i)
        if (f->QryEntradas->Campo(i, s("CM_COD_NF")).toInt() == 1)
            f->DbGridEntradas->setCurrentIndex(f->QryEntradas->index(i, 1));
    ASSERT_EQ(f->CodAtual(), 1);
    f->PagarFinanceiro1->trigger();
    EXPECT_EQ(entradaVista.toInt(), 1);
    EXPECT_EQ(valorVisto.toDouble(), 100.0);
    EXPECT_EQ(status(1), s("EM ABERTO"));
    lanca = true;
    f->PagarFinanceiro1->trigger();
    EXPECT_EQ(status(1), s("CONTA A PAGAR"));
    EXPECT_EQ(f->CodAtual(), 1);
    EXPECT_FALSE(f->DbGridPgtNf->isHidden());
    EXPECT_EQ(f->QryPgtNf->rowCount(), 1);

    // A paid entry is not sent to the finance table.
    for (int i = 0; i < f->QryEntradas->rowCount(); ++i)
        if (f->QryEntradas->Campo(i, s("CM_COD_NF")).toInt() == 3)
            f->DbGridEntradas->setCurrentIndex(f->QryEntradas->index(i, 1));
    entradaVista = QVariant();
    f->PagarFinanceiro1->trigger();
    EXPECT_EQ(ultima(), s("Não é possível pagar uma entrada com a situação: QUITADA/FATURADA."));
    EXPECT_FALSE(entradaVista.isValid());
}

} // namespace
