// The customer's order reports: the summary list (orders of a customer in a period, a plate
// compared without regard to case, the title ordering only without a vehicle), the detailed list
// over RELAT_OS (each order's totals counted once, "Produtos" keeping whole-order totals, the
// plate compared exactly), cancelled orders in neither; the four printed kinds read back from
// their PDFs; the PDF path's case and extension; the e-mail reaching the SMTP server with the
// PDF; and the summary driven offscreen from the order window.
#include "BaseOs.h"
#include "LinhasHistorico.h"
#include "LinhasOsTeste.h"
#include "online/FrmEnviodeEmail.h"
#include "orders/FrmDMImpRelatOS.h"
#include "orders/FrmDetvec.h"
#include "orders/FrmDetvecPlaca.h"
#include "orders/FrmOs.h"
#include "orders/FrmRelatdet.h"
#include "orders/FrmRelatorioOS.h"
#include "orders/HistoricoVec.h"
#include "orders/Os.h"
#include "orders/RelatorioOs.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Previa.h"
#include "support/ContaSmtp.h"
#include "support/ServidorSmtp.h"
#include "support/TextoPdf.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using LinhasOsTeste::Disse;

class RelatorioOs : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;
    std::unique_ptr<QDialog> j;

    void os(int cod, int cli, const char* placa, const char* vec, const QDate& entrada, const QDate& saida, double pecas,
            double servicos, double desGeral, double desPc, double desSv, const char* status = "EM ABERTO", const char* tipo = "OS")
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_PLC_VEC, CM_VEC, CM_STA_TUS, "
                "CM_DAT_ENT, CM_DAT_SAI, CM_VAL_PCS, CM_VAL_SVS, CM_VAL_TOT, CM_VAL_DES, CM_DES_PC, CM_DES_SV, CM_KM_OS, "
                "CM_TIP_VRJ, CM_BLO_QUE, CM_COD_FUN) "
                "VALUES (?, ?, ?, ?, (SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "'45000', 'N', 'N', -1)"),
              {cod, s(tipo), cod, cli, cli, s(placa), s(vec), s(status), entrada,
               saida.isValid() ? QVariant(saida) : QVariant(QMetaType(QMetaType::QDate)), pecas, servicos,
               pecas + servicos - desGeral - desPc - desSv, desGeral, desPc, desSv});
    }
    TLinhasHistorico linhas{b};
    void peca(int cod, const char* descr, double qtd, double unit, const char* tipo = "OS") { linhas.peca(cod, descr, qtd, unit, tipo); }
    void servico(int cod, const char* descr, double valor) { linhas.servico(cod, descr, valor); }

    // The orders of January 2026 (entry dates), or of the month `mes` when given.
    void SetUp() override { monta(QDate(2026, 1, 1)); }
    void monta(const QDate& mes)
    {
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'OFICINA MODELO LTDA', CM_FAN_TAS = 'OFICINA MODELO'"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_ATI_VO, CM_MAIL_CLI, CM_BLOQ_SALDO) "
                "VALUES (2, 'JOÃO DA SILVA', 'JOAO', 'True', 'joao@cliente.com', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (3, 'MARIA SOUZA', NULL)"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (4, 'PEDRO SÓ ORÇAMENTO', 'True')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (5, 'ANA SEM NADA', 'True')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (6, 'INATIVO', 'False')"));
        const auto dia = [&](int d) { return QDate(mes.year(), mes.month(), d); };
        // Order 10: three product lines and two service lines; products 200, services 120, net
        // 300 after 10 + 5 + 5 of discounts.
        os(10, 2, "ABC1D23", "GOL 1.0", dia(10), dia(12), 200, 120, 10, 5, 5);
        peca(10, "FILTRO DE OLEO", 2, 40);
        peca(10, "OLEO 5W30", 4, 20);
        peca(10, "PALHETA", 1, 40);
        servico(10, "TROCA DE OLEO", 70);
        servico(10, "REVISAO GERAL", 50);
        peca(10, "LINHA DE ORCAMENTO", 1, 1, "OC"); // a budget's line: never the order's
        // Order 11: the same plate typed in small letters, not out yet.
        os(11, 2, "abc1d23", "GOL 1.0", dia(20), QDate(), 0, 150, 0, 0, 0);
        servico(11, "ALINHAMENTO", 150);
        // Order 13: another vehicle of the customer, the earliest.
        os(13, 2, "XYZ9A88", "UNO MILLE", dia(5), dia(6), 77, 0, 0, 0, 0);
        peca(13, "LAMPADA H4", 1, 77);
        // Never listed: a cancelled order and a budget.
        os(12, 2, "ABC1D23", "GOL 1.0", dia(15), QDate(), 0, 999, 0, 0, 0, "CANCELADA");
        servico(12, "CANCELADO", 999);
        os(14, 4, "PED0001", "FUSCA", dia(15), QDate(), 0, 60, 0, 0, 0, "EM ABERTO", "OC");
        servico(14, "ORCADO", 60);
        // The same plate brought later by another customer.
        os(15, 3, "ABC1D23", "GOL 1.0", dia(25), dia(26), 50, 0, 0, 0, 0);
        peca(15, "PNEU 175/70", 1, 50);
    }
    void desmonta()
    {
        for (const char* t : {"TAB_PEC_OS", "TAB_SVC_OS", "TAB_CAD_OS"})
            b.Sql(s("DELETE FROM %1").arg(QString::fromLatin1(t)));
        b.Sql(s("DELETE FROM TAB_CAD_CLI WHERE CM_COD_CLI BETWEEN 2 AND 6"));
        linhas.m_linha = 0;
    }

    static TRelatorioOs::TFiltro filtro(int cli, const char* placa = "", bool saida = false,
                                        TRelatorioOs::TOrdem ordem = TRelatorioOs::TOrdem::Entrada,
                                        TRelatorioOs::TItens itens = TRelatorioOs::TItens::Todos)
    {
        TRelatorioOs::TFiltro f;
        f.iCodCli = cli;
        f.sPlaca = s(placa);
        f.bSaida = saida;
        f.dIni = QDate(2026, 1, 1);
        f.dFim = QDate(2026, 1, 31);
        f.ordem = ordem;
        f.itens = itens;
        return f;
    }
    static QStringList coluna(const QAbstractItemModel& m, int c)
    {
        QStringList r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.index(i, c).data().toString().trimmed();
        return r;
    }
    static QString pdfTexto(const QString& pdf) { return TextoPdf(pdf); }
    static void contem(const QString& texto, const QStringList& esperados)
    {
        for (const QString& e : esperados)
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    }
};

TEST_F(RelatorioOs, ResumoListaAsOrdensDoClienteNoPeriodo)
{
    TRelatorioOs r(*b.dm);
    using O = TRelatorioOs::TOrdem;
    struct Caso {
        const char* nome;
        TRelatorioOs::TFiltro f;
        QStringList numeros;
        qint64 total;
    } casos[] = {
        {"por entrada, o padrão", filtro(2), {s("13"), s("10"), s("11")}, 52700},
        {"por número", filtro(2, "", false, O::Numero), {s("10"), s("11"), s("13")}, 52700},
        {"por veículo", filtro(2, "", false, O::Veiculo), {s("10"), s("11"), s("13")}, 52700},
        {"por saída: a que não saiu fica de fora", filtro(2, "", true), {s("13"), s("10")}, 37700},
        {"placa sem olhar maiúsculas, a ordem do título ignorada", filtro(2, "ABC1D23", false, O::Numero),
         {s("10"), s("11")}, 45000},
        {"placa pela saída", filtro(2, "abc1d23", true, O::Veiculo), {s("10")}, 30000},
        {"outro cliente da mesma placa", filtro(3), {s("15")}, 5000},
        {"só orçamentos: nada listado", filtro(4), {}, 0},
        {"placa com aspas: um valor, não parte do comando", filtro(2, "ABC1D23' OR '1'='1"), {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQueryModel m;
        EXPECT_EQ(r.AbreResumo(m, c.f).Centavos(), c.total);
        EXPECT_EQ(coluna(m, 0), c.numeros);
    }
    // Subtotal and discounts of order 10 are worked out from its own figures.
    QSqlQueryModel m;
    r.AbreResumo(m, filtro(2, "", false, O::Numero));
    EXPECT_EQ(m.headerData(5, Qt::Horizontal).toString(), s("Subtotal"));
    EXPECT_DOUBLE_EQ(m.index(0, 5).data().toDouble(), 320.0);
    EXPECT_DOUBLE_EQ(m.index(0, 6).data().toDouble(), 20.0);
    EXPECT_EQ(m.index(0, TRelatorioOs::kColCodOs).data().toInt(), 10);
    // A customer with only budgets still has vehicles: the check lets him through.
    EXPECT_FALSE(r.Veiculos(4).isEmpty());
    EXPECT_TRUE(r.Veiculos(5).isEmpty());
    // The active customers only, the one without a value among them.
    QStringList nomes;
    for (const auto& c : r.Clientes())
        nomes << c.sRazao;
    EXPECT_TRUE(nomes.contains(s("MARIA SOUZA")));
    EXPECT_FALSE(nomes.contains(s("INATIVO")));
}

TEST_F(RelatorioOs, DetalheContaOsTotaisDeCadaOrdemUmaVez)
{
    TRelatorioOs r(*b.dm);
    using I = TRelatorioOs::TItens;
    struct Caso {
        const char* nome;
        TRelatorioOs::TFiltro f;
        int linhas;
        qint64 bruto, desconto, liquido;
    } casos[] = {
        // 320 + 150 + 77 gross; order 10's five lines count its 300 and 20 once.
        {"tudo", filtro(2), 7, 54700, 2000, 52700},
        // The whole orders that have products, not the sum of the product lines.
        {"só produtos", filtro(2, "", false, TRelatorioOs::TOrdem::Entrada, I::Produtos), 4, 39700, 2000, 37700},
        {"só serviços", filtro(2, "", false, TRelatorioOs::TOrdem::Entrada, I::Servicos), 3, 47000, 2000, 45000},
        // The plate compared exactly: the order typed in small letters is another plate here.
        {"placa exata", filtro(2, "ABC1D23"), 5, 32000, 2000, 30000},
        {"placa em minúsculas", filtro(2, "abc1d23"), 1, 15000, 0, 15000},
        {"por saída", filtro(2, "", true), 6, 39700, 2000, 37700},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQueryModel m;
        r.AbreDetalhe(m, c.f);
        EXPECT_EQ(m.rowCount(), c.linhas);
        EXPECT_FALSE(coluna(m, 3).contains(s("CANCELADO")));
        EXPECT_FALSE(coluna(m, 3).contains(s("LINHA DE ORCAMENTO")));
        const THistoricoVec::TTotais t = r.TotaisDetalhe(c.f);
        EXPECT_EQ(t.bruto.Centavos(), c.bruto);
        EXPECT_EQ(t.desconto.Centavos(), c.desconto);
        EXPECT_EQ(t.liquido.Centavos(), c.liquido);
    }
    // The view's columns, in order, with the kind text and the money of the Part's shape.
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, "
                         "F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                         "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'RELAT_OS' ORDER BY RF.RDB$FIELD_POSITION")));
    QStringList colunas;
    while (q.next()) {
        const QString nome = q.value(0).toString().trimmed();
        colunas << nome;
        if (nome == s("TIPO"))
            EXPECT_EQ(q.value(4).toInt(), 2);
        if (QStringList{s("QTD"), s("TOTAL"), s("VALOR"), s("TOTOS"), s("DESCONTO")}.contains(nome)) {
            // The quantity keeps the stock's thousandths; money its cents.
            EXPECT_EQ(q.value(2).toInt(), nome == s("QTD") ? -3 : -2) << nome.toStdString();
            EXPECT_EQ(q.value(3).toInt(), 18) << nome.toStdString();
        }
    }
    EXPECT_EQ(colunas.join(s(",")), s("TIPO,QTD,TOTAL,VALOR,DESCR,UNID,NUMOS,CODCLI,CODTRANSF,VEC,PLACA,ENTR,SAIDA,TOTOS,DESCONTO,KMOS"));
    // Cancelled orders are not in the view at all.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM RELAT_OS WHERE NUMOS = 12")).toInt(), 0);
    // An order's lines stay together whatever the first ordering.
    QSqlQueryModel m;
    r.AbreDetalhe(m, filtro(2, "ABC1D23"));
    EXPECT_EQ(coluna(m, 0), QStringList(5, s("10")));
}

// Each printed kind read back from its PDF: titles, the customer, the period (or "..." for a
// history without it), the groups and the totals as the window handed them.
TEST_F(RelatorioOs, OsQuatroRelatoriosEmPdf)
{
    TFrmDMImpRelatOS resumo(*b.dm);
    resumo.TipoImpressao = ImpRelatOS::RelatOS;
    resumo.iCodCli = 2;
    resumo.dataIni = QDate(2026, 1, 1);
    resumo.dataFim = QDate(2026, 1, 31);
    resumo.sSQL = TRelatorioOs::SqlResumo(filtro(2));
    resumo.dTotal = TCentavos::DeReais(527);
    ASSERT_TRUE(resumo.GerarPDF(pasta.filePath(s("resumo")))) << resumo.Erro().toStdString();
    QString t = pdfTexto(pasta.filePath(s("resumo.PDF")));
    contem(t, {s("OFICINA MODELO"), s("RELATÓRIO DAS ORDENS DE SERVIÇO"), s("CLIENTE:"), s("JOÃO DA SILVA"), s("PERÍODO DE:"),
               s("01/01/2026"), s("31/01/2026"), s("Total R$:"), s("527,00"), s("UNO MILLE"), s("XYZ9A88"), s("Emissão:")});
    EXPECT_FALSE(t.contains(s("999,00")));

    TFrmDMImpRelatOS det(*b.dm);
    det.TipoImpressao = ImpRelatOS::RelatOSDet;
    det.iCodCli = 2;
    det.dataIni = QDate(2026, 1, 1);
    det.dataFim = QDate(2026, 1, 31);
    det.sSQL = TRelatorioOs::SqlDetalhe(filtro(2, "ABC1D23", false, TRelatorioOs::TOrdem::Entrada, TRelatorioOs::TItens::Produtos));
    det.sPlaca = s("ABC1D23");
    det.dTotal = TCentavos::DeReais(320);
    det.dDesconto = TCentavos::DeReais(20);
    det.dLiquido = TCentavos::DeReais(300);
    det.sTitulo = s("Relatório Detalhado de Ordens de Serviço [APENAS PRODUTOS]");
    ASSERT_TRUE(det.GerarPDF(pasta.filePath(s("detalhe.pdf")))) << det.Erro().toStdString();
    t = pdfTexto(pasta.filePath(s("detalhe.pdf")));
    contem(t, {s("[APENAS PRODUTOS]"), s("JOÃO DA SILVA"), s("PERÍODO:"), s("Veículo:"), s("GOL 1.0"), s("Placa:"), s("ABC1D23"),
               s("OS:"), s("DESCONTO:"), s("FILTRO DE OLEO"), s("PALHETA"), s("Total geral R$:"), s("320,00"),
               s("Total descontos R$:"), s("20,00"), s("Total líquido R$:"), s("300,00")});
    EXPECT_FALSE(t.contains(s("TROCA DE OLEO"))); // only products
    EXPECT_FALSE(t.contains(s("ALINHAMENTO")));   // the plate matched exactly

    // The vehicle history without its period: "..." for both dates.
    THistoricoVec::TFiltro h;
    h.iCodCli = 2;
    h.sPlaca = s("ABC1D23");
    TFrmDMImpRelatOS hist(*b.dm);
    hist.TipoImpressao = ImpRelatOS::HistVec;
    hist.iCodCli = 2;
    hist.dataIni = QDate(2026, 1, 1);
    hist.dataFim = QDate(2026, 1, 31);
    hist.bFiltraData = false;
    hist.sSQL = THistoricoVec::Sql(h);
    hist.sPlaca = h.sPlaca;
    hist.dTotal = TCentavos::DeReais(320);
    hist.dDesconto = TCentavos::DeReais(20);
    hist.dLiquido = TCentavos::DeReais(300);
    ASSERT_TRUE(hist.GerarPDF(pasta.filePath(s("hist.pdf")))) << hist.Erro().toStdString();
    t = pdfTexto(pasta.filePath(s("hist.pdf")));
    contem(t, {s("RELATÓRIO DETALHADO DAS ORDENS DE SERVIÇO"), s("PERÍODO:"), s("..."), s("Cliente:"), s("JOÃO DA SILVA"),
               s("KM:"), s("45000"), s("TROCA DE OLEO"), s("Total líquido R$:"), s("300,00")});
    EXPECT_FALSE(t.contains(s("01/01/2026")));
    EXPECT_FALSE(t.contains(s("MARIA SOUZA")));

    // The plate history: every customer who brought the plate, each under his own name.
    h.bPorCliente = false;
    h.bSemFiltro = false;
    h.dIni = QDate(2026, 1, 1);
    h.dFim = QDate(2026, 1, 31);
    h.sDescricao = s("E");
    TFrmDMImpRelatOS placa(*b.dm);
    placa.TipoImpressao = ImpRelatOS::HistVecPlaca;
    placa.dataIni = h.dIni;
    placa.dataFim = h.dFim;
    placa.bFiltraData = true;
    placa.sSQL = THistoricoVec::Sql(h);
    placa.sPlaca = h.sPlaca;
    placa.sDescricao = h.sDescricao;
    placa.dLiquido = TCentavos::DeReais(350);
    ASSERT_TRUE(placa.GerarPDF(pasta.filePath(s("placa.pdf")))) << placa.Erro().toStdString();
    t = pdfTexto(pasta.filePath(s("placa.pdf")));
    contem(t, {s("JOÃO DA SILVA"), s("MARIA SOUZA"), s("PNEU 175/70"), s("01/01/2026"), s("31/01/2026"), s("350,00")});
    EXPECT_FALSE(t.contains(s("LAMPADA H4"))); // another plate
}

// The path keeps its case; ".PDF" is added only when it does not end in ".pdf" in any case; an
// existing file is replaced only when the user agrees, and a refusal is told as a failure.
TEST_F(RelatorioOs, CaminhoDoPdfESubstituicao)
{
    QDir(pasta.path()).mkpath(s("Pasta Mista"));
    struct Caso {
        QString dado, gravado;
    } casos[] = {
        {pasta.filePath(s("Pasta Mista/Relatos_Cli2")), pasta.filePath(s("Pasta Mista/Relatos_Cli2.PDF"))},
        {pasta.filePath(s("Pasta Mista/relatos_cli2.Pdf")), pasta.filePath(s("Pasta Mista/relatos_cli2.Pdf"))},
        {pasta.filePath(s("Pasta Mista/a.pdf.txt")), pasta.filePath(s("Pasta Mista/a.pdf.txt.PDF"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dado.toStdString());
        TFrmDMImpRelatOS dm(*b.dm);
        dm.iCodCli = 2;
        dm.sSQL = TRelatorioOs::SqlResumo(filtro(2));
        dm.dataIni = QDate(2026, 1, 1);
        dm.dataFim = QDate(2026, 1, 31);
        EXPECT_TRUE(dm.GerarPDF(c.dado));
        EXPECT_TRUE(QFileInfo::exists(c.gravado));
    }
    EXPECT_EQ(QDir(pasta.filePath(s("Pasta Mista"))).entryList(QDir::Files).size(), 3);

    // Through the window's step: No to the replace question leaves the file and is a failure.
    const QString arquivo = pasta.filePath(s("Pasta Mista/existente.pdf"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    TFrmDMImpRelatOS dm(*b.dm);
    dm.iCodCli = 2;
    dm.sSQL = TRelatorioOs::SqlResumo(filtro(2));
    dm.dataIni = QDate(2026, 1, 1);
    dm.dataFim = QDate(2026, 1, 31);
    SaidaRelatOS::TPedido pedido;
    pedido.sNome = s("RELATOS_CLI2");
    QString proposto;
    pedido.escolhe = [&](const QString& p) {
        proposto = p;
        return pasta.filePath(s("Pasta Mista/existente"));
    };
    b.msg.respostas = {false};
    EXPECT_FALSE(SaidaRelatOS::Gera(*b.dm, nullptr, dm, TtipoRelatorios::tpGerarPDF, pedido));
    EXPECT_EQ(proposto, s("RELATOS_CLI2"));
    EXPECT_TRUE(Disse(b.msg, s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("antigo"));
    f.close();
    EXPECT_TRUE(Disse(b.msg, s("Não foi possível gerar o PDF.")));
    // Yes replaces it with the report.
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_TRUE(SaidaRelatOS::Gera(*b.dm, nullptr, dm, TtipoRelatorios::tpGerarPDF, pedido));
    EXPECT_TRUE(Disse(b.msg, s("Arquivo gerado com sucesso!")));
    EXPECT_TRUE(pdfTexto(arquivo).contains(s("JOÃO DA SILVA")));
    // An empty answer ends silently.
    b.msg.ditas.clear();
    pedido.escolhe = [](const QString&) { return s("   "); };
    EXPECT_FALSE(SaidaRelatOS::Gera(*b.dm, nullptr, dm, TtipoRelatorios::tpGerarPDF, pedido));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The summary opened from the order window: the order's customer in the server's month, the
// title ordering, the vehicle, the checks of the customer box, the detailed window, and a double
// click showing the chosen order in the order window.
TEST_F(RelatorioOs, JanelaDoResumoAbertaDaOs)
{
    desmonta();
    const QDate hoje = b.dm->DataServidor();
    monta(QDate(hoje.year(), hoje.month(), 1));
    // Every order on the server's date, inside "De:" to "Até:" whatever the day of the month.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_DAT_ENT = ?, CM_DAT_SAI = CASE WHEN CM_DAT_SAI IS NULL THEN NULL ELSE ? END"), {hoje, hoje});
    auto* frm = MostraJanela<TFrmOs>(j, QStringLiteral("TFrmOs"), *b.dm, nullptr, {{"iCodOS", 10}});
    ASSERT_NE(frm, nullptr);
    ASSERT_EQ(frm->Logica().Codigo(), 10);
    bool viu = false;
    QuandoAbrir<TFrmRelatorioOS>([&](TFrmRelatorioOS* r) {
        viu = true;
        EXPECT_EQ(r->windowTitle(), s("RELATÓRIO DE ORDENS DE SERVIÇOS"));
        EXPECT_EQ(r->CmbCliente->currentText(), s("JOÃO DA SILVA"));
        EXPECT_EQ(r->DtIni->date(), QDate(hoje.year(), hoje.month(), 1));
        EXPECT_EQ(r->DtFim->date(), hoje);
        EXPECT_EQ(r->QryLista->rowCount(), 3);
        EXPECT_EQ(r->LblTotal->text(), s("527,00"));
        EXPECT_EQ(r->QryLista->headerData(0, Qt::Horizontal).toString(), s("Número OS"));

        // A title that orders rebuilds at once ("Placa": capitals before small letters); "Km"
        // only sets the entry date for the next rebuild.
        EXPECT_EQ(coluna(*r->QryLista, 0), (QStringList{s("10"), s("11"), s("13")}));
        r->DBGrid->horizontalHeader()->sectionClicked(10);
        EXPECT_EQ(coluna(*r->QryLista, 0), (QStringList{s("10"), s("13"), s("11")}));
        r->DBGrid->horizontalHeader()->sectionClicked(8);
        EXPECT_EQ(coluna(*r->QryLista, 0), (QStringList{s("10"), s("13"), s("11")}));
        EXPECT_EQ(r->Ordem(), TRelatorioOs::TOrdem::Entrada);
        r->BtnTodosClick();
        EXPECT_EQ(coluna(*r->QryLista, 0), (QStringList{s("10"), s("11"), s("13")}));

        // A vehicle: its orders whatever the case of the plate, by the date kind, the title's
        // ordering left aside.
        r->DBGrid->horizontalHeader()->sectionClicked(10);
        const int abc = r->CmbVeiculo->findText(s("ABC1D23"));
        ASSERT_GE(abc, 0);
        r->CmbVeiculo->setCurrentIndex(abc);
        r->VeiculoMudou(abc);
        EXPECT_EQ(coluna(*r->QryLista, 0), (QStringList{s("10"), s("11")}));
        EXPECT_EQ(r->LblTotal->text(), s("450,00"));
        r->BtnTodos->click();
        EXPECT_EQ(r->CmbVeiculo->currentIndex(), -1);
        EXPECT_EQ(r->QryLista->rowCount(), 3);

        // A customer without any document: told, and the box emptied.
        auto escolhe = [&](const QString& nome) {
            const int i = r->CmbCliente->findText(nome);
            EXPECT_GE(i, 0) << nome.toStdString();
            r->CmbCliente->setCurrentIndex(i);
            r->ClienteMudou(i);
        };
        b.msg.ditas.clear();
        escolhe(s("ANA SEM NADA"));
        EXPECT_TRUE(Disse(b.msg, s("Selecione um cliente que possua Ordens de serviço.")));
        EXPECT_EQ(r->CmbCliente->currentIndex(), -1);
        b.msg.ditas.clear();
        r->geralista();
        EXPECT_TRUE(Disse(b.msg, s("Selecione um Cliente")));
        EXPECT_EQ(r->QryLista->rowCount(), 3); // the grid keeps what it showed
        // Only budgets: let through, nothing listed, nothing to mail.
        b.msg.ditas.clear();
        escolhe(s("PEDRO SÓ ORÇAMENTO"));
        EXPECT_TRUE(b.msg.ditas.isEmpty());
        EXPECT_EQ(r->QryLista->rowCount(), 0);
        r->BtnEmail->click();
        EXPECT_TRUE(Disse(b.msg, s("Nenhuma OS no relatório para ser enviada.")));

        // Back to the order's customer; the detailed window takes customer, plate and period.
        escolhe(s("JOÃO DA SILVA"));
        const int abc2 = r->CmbVeiculo->findText(s("ABC1D23"));
        r->CmbVeiculo->setCurrentIndex(abc2);
        r->VeiculoMudou(abc2);
        bool viuDet = false;
        QuandoAbrir<TFrmRelatdet>([&](TFrmRelatdet* d) {
            viuDet = true;
            EXPECT_EQ(d->windowTitle(), s("RELATÓRIO DETALHADO DE ORDENS DE SERVIÇOS"));
            EXPECT_EQ(d->LblNome->text(), s("JOÃO DA SILVA"));
            EXPECT_EQ(d->CmbVeiculo->currentText(), s("ABC1D23"));
            EXPECT_EQ(d->QryLista->rowCount(), 5);
            EXPECT_EQ(d->LblTotal->text(), s("300,00"));
            d->RbProdutos->click();
            EXPECT_EQ(d->QryLista->rowCount(), 3);
            EXPECT_EQ(d->LblTotal->text(), s("300,00"));
            // Its PDF: the products' title and the whole order's totals.
            d->EscolheArquivo = [&](const QString& p) {
                EXPECT_EQ(p, s("RELATOS_CLI2"));
                return pasta.filePath(s("detalhado"));
            };
            d->PopImprimir->actions().at(1)->trigger();
            const QString t = pdfTexto(pasta.filePath(s("detalhado.pdf")));
            contem(t, {s("Relatório Detalhado de Ordens de Serviço [APENAS PRODUTOS]"), s("PALHETA"), s("Total geral R$:"),
                       s("320,00"), s("Total líquido R$:"), s("300,00")});
            EXPECT_FALSE(t.contains(s("TROCA DE OLEO")));
            d->BtnTodos->click();
            EXPECT_EQ(d->QryLista->rowCount(), 4);
            EXPECT_EQ(d->LblTotal->text(), s("377,00"));
            d->reject();
        });
        r->BtnDetalhado->click();
        EXPECT_TRUE(viuDet);

        // The double click on order 13 closes the report with it.
        r->BtnTodos->click();
        const int linha = coluna(*r->QryLista, 0).indexOf(s("13"));
        ASSERT_GE(linha, 0);
        emit r->DBGrid->doubleClicked(r->QryLista->index(linha, 1));
        if (r->isVisible())
            r->reject();
    });
    frm->BtnRelatOS->click();
    EXPECT_TRUE(viu);
    EXPECT_EQ(frm->Logica().Codigo(), 13);
}

// Mailed for real from the summary: the customer's address, the PDF of the list attached under
// a name of its own, the file gone once the send window closed.
TEST_F(RelatorioOs, EmailDoResumoChegaAoServidorComOPdf)
{
    TServidorSmtp srv({TServidorSmtp::TTls::StartTls});
    ASSERT_TRUE(srv.Ouvindo());
    ContaSmtpDeTeste(b, srv, s("tpRelatOS"), s("RELATÓRIO DE ORDENS DE SERVIÇO"), s("Segue o relatório."));

    auto* r = MostraJanela<TFrmRelatorioOS>(j, QStringLiteral("TFrmRelatorioOS"), *b.dm, nullptr,
                                            {{"iCodCli", 2}, {"dDataIni", QDate(2026, 1, 1)}, {"dDataFim", QDate(2026, 1, 31)},
                                             {"bGerar", true}});
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->QryLista->rowCount(), 3);
    QString para, anexo;
    bool existia = false;
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* envio) {
        para = envio->EdtPara->text();
        const QList<const TAnexo*> a = envio->Anexos();
        if (a.size() == 1) {
            anexo = a.at(0)->caminho;
            existia = QFileInfo::exists(anexo);
        }
        envio->BtnEnviar->click();
        if (envio->isVisible())
            envio->reject();
    });
    r->BtnEmail->click();
    EXPECT_EQ(para, s("joao@cliente.com"));
    ASSERT_FALSE(anexo.isEmpty());
    EXPECT_TRUE(existia);
    EXPECT_TRUE(QFileInfo(anexo).fileName().startsWith(s("RELATOS_CLI2_")));
    EXPECT_FALSE(QFileInfo::exists(anexo));
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(recebidas[0].para, QList<QByteArray>{"joao@cliente.com"});
    EXPECT_TRUE(recebidas[0].dados.contains("RELATOS_CLI2_"));
    EXPECT_TRUE(recebidas[0].dados.contains("JVBERi0")); // "%PDF-" in base64: the file itself went
}

// "Salvar em *.CSV": the columns the grid shows, ";" between them, one line per order.
TEST_F(RelatorioOs, CsvDoResumoComAsColunasDaGrade)
{
    auto* r = MostraJanela<TFrmRelatorioOS>(j, QStringLiteral("TFrmRelatorioOS"), *b.dm, nullptr,
                                            {{"iCodCli", 2}, {"dDataIni", QDate(2026, 1, 1)}, {"dDataFim", QDate(2026, 1, 31)},
                                             {"bGerar", true}});
    ASSERT_NE(r, nullptr);
    const QString arquivo = pasta.filePath(s("ordens.csv"));
    RespondeDialogoArquivo(s("SaveCSV"), [&](QFileDialog* d) { EscolheArquivo(d, arquivo); });
    r->BtnCSV->click();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(s("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], s("Número OS;Entrada;Saída;Produtos;Serviços;Subtotal;Descontos;Total;Km;Veículo;Placa"));
    EXPECT_TRUE(linhas[2].startsWith(s("10;"))) << linhas[2].toStdString();
    EXPECT_TRUE(linhas[2].endsWith(s(";GOL 1.0;ABC1D23"))) << linhas[2].toStdString();
}

// The keys of the summary: the buttons' and radios' own (Alt+H the detailed report, Alt+T,
// Alt+N, Alt+E, Alt+S), F9 the print menu at the mouse, Alt+D and Alt+A the dates, Alt+C the
// customer list.
TEST_F(RelatorioOs, TeclasDoResumo)
{
    auto* r = MostraJanela<TFrmRelatorioOS>(j, QStringLiteral("TFrmRelatorioOS"), *b.dm, nullptr,
                                            {{"iCodCli", 2}, {"dDataIni", QDate(2026, 1, 1)}, {"dDataFim", QDate(2026, 1, 31)},
                                             {"bGerar", true}});
    ASSERT_NE(r, nullptr);
    const QList<QPair<QAbstractButton*, Qt::Key>> proprias = {{r->BtnDetalhado, Qt::Key_H}, {r->BtnTodos, Qt::Key_T},
                                                              {r->BtnEmail, Qt::Key_N},      {r->RbEntrada, Qt::Key_E},
                                                              {r->RbSaida, Qt::Key_S}};
    for (const auto& [controle, tecla] : proprias)
        EXPECT_EQ(controle->shortcut(), QKeySequence(Qt::ALT | tecla)) << controle->objectName().toStdString();
    QTest::keyClick(r, Qt::Key_F9);
    EXPECT_TRUE(r->PopImprimir->isVisible());
    r->PopImprimir->close();
    QTest::keyClick(r, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(r->DtIni->hasFocus());
    QTest::keyClick(r, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(r->DtFim->hasFocus());
    QTest::keyClick(r, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(r->CmbCliente->view()->isVisible());
    r->CmbCliente->hidePopup();
    EXPECT_TRUE(r->CmbCliente->hasFocus());
}

// The vehicle histories print, save and mail through the module: the preview opens, the PDF
// carries the list shown ("..." without a period), the e-mail window gets the file and the
// history's kind.
TEST_F(RelatorioOs, HistoricosImprimemSalvamEEnviam)
{
    auto* f = MostraJanela<TFrmDetvec>(j, QStringLiteral("TFrmDetvec"), *b.dm, nullptr,
                                       {{"iCodCli", 2}, {"sNomcli", s("JOÃO DA SILVA")}, {"sPlaca", s("ABC1D23")}});
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->ChkSemFiltro->isChecked());
    const TPreviaVista vista = FechaPreviaAoAbrir([&] { f->Imprimir1Click(); });
    EXPECT_GE(vista.paginas, 1);
    QString proposto;
    f->EscolheArquivo = [&](const QString& p) {
        proposto = p;
        return pasta.filePath(s("historico"));
    };
    f->SalvaremPDF1Click();
    EXPECT_EQ(proposto, s("HISTVECCLI_PLACAABC1D23"));
    EXPECT_TRUE(Disse(b.msg, s("Arquivo gerado com sucesso!")));
    const QString t = pdfTexto(pasta.filePath(s("historico.pdf")));
    contem(t, {s("..."), s("JOÃO DA SILVA"), s("REVISAO GERAL"), s("300,00")});
    EXPECT_FALSE(t.contains(s("ALINHAMENTO")));

    int cli = -1;
    QString tipo, anexo;
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* envio) {
        cli = envio->property("iCodCli").toInt();
        tipo = envio->property("tipoEmail").toString();
        const QList<const TAnexo*> a = envio->Anexos();
        if (a.size() == 1)
            anexo = a.at(0)->caminho;
        envio->reject();
    });
    f->Enviarporemail1Click();
    EXPECT_EQ(cli, 2);
    EXPECT_EQ(tipo, s("tpHistVec"));
    EXPECT_TRUE(QFileInfo(anexo).fileName().startsWith(s("HISTVECCLI_PLACAABC1D23_")));
    EXPECT_FALSE(QFileInfo::exists(anexo));

    // By plate: every customer of the plate; the one customer of the list is the e-mail's.
    std::unique_ptr<QDialog> jp;
    auto* p = MostraJanela<TFrmDetvecPlaca>(jp, QStringLiteral("TFrmDetvecPlaca"), *b.dm, nullptr, {{"sPlaca", s("ABC1D23")}});
    ASSERT_NE(p, nullptr);
    p->ChkSemFiltro->setChecked(true);
    p->Gerarelat();
    EXPECT_EQ(p->ClienteDoRelatorio(), 0); // two customers brought it
    p->EscolheArquivo = [&](const QString& pr) {
        proposto = pr;
        return pasta.filePath(s("placa"));
    };
    b.msg.ditas.clear();
    p->GeraRelatorio(TtipoRelatorios::tpGerarPDF);
    EXPECT_EQ(proposto, s("HISTORICOOS_ABC1D23"));
    const QString tp = pdfTexto(pasta.filePath(s("placa.pdf")));
    contem(tp, {s("JOÃO DA SILVA"), s("MARIA SOUZA"), s("PNEU 175/70"), s("...")});
    p->EdtDescricao->setText(s("PNEU"));
    p->Gerarelat();
    EXPECT_EQ(p->ClienteDoRelatorio(), 3);
}

} // namespace
