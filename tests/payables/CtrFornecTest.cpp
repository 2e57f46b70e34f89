// The supplier controls on a real embedded database: every list's total equals its rows under each
// filter; the purchases control's boxes, number search, pending figures and its status moves
// (never back to "EM ABERTO" while payables carry the entry); credits made, listed by creation
// or use, and deleted only while available; the recurrence control; and the payment's print,
// read back with pdftotext.
#include "payables/CtrFornec.h"
#include "payables/CtrRecorrencia.h"
#include "payables/FrmCtrFornec.h"
#include "payables/FrmDMImpPgtFornec.h"
#include "payables/PgtFornec.h"

#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/TextoPdf.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString u8CT(const char* t) { return QString::fromUtf8(t); }

constexpr int kForA = 700, kForB = 701;

void fornecedoresCT(TTesteBanco& b)
{
    b.Sql(u8CT("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS, CM_CNPJ_FOR) VALUES (700, 'DISTRIBUIDORA ÁGUIA LTDA', 'ÁGUIA', "
               "'11.222.333/0001-81')"));
    b.Sql(u8CT("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (701, 'PEÇAS BETA')"));
}

void entradaCT(TTesteBanco& b, int iCod, const char* nr, const QDate& data, int iFor, double valor, const char* status)
{
    b.Sql(u8CT("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_FOR_NEC, CM_VAL_NF, CM_STA_TUS) "
               "VALUES (?, ?, ?, ?, 'X', ?, ?)"),
          {iCod, u8CT(nr), data, iFor, valor, u8CT(status)});
}

void pagamentoCT(TTesteBanco& b, int iCod, const QDate& data, int iFor, const QVariant& status, double total, double restante)
{
    b.Sql(u8CT("INSERT INTO TAB_PGT_FORNEC (CM_COD_PGT_FOR, CM_COD_FOR, CM_DAT_PGT, CM_STA_TUS, CM_VAL_TOT, CM_TOT_LAN, CM_DIV_RES, "
               "CM_DES_CNT, CM_ACR_CMO) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)"),
          {iCod, iFor, data, status, total, total - restante, restante});
}

qint64 somaCT(const QList<TCtrPgtFornec::TLinha>& l)
{
    qint64 t = 0;
    for (const auto& x : l)
        t += x.total.Centavos();
    return t;
}

} // namespace

TEST(CtrPgtFornec, TotalEqualsItsRowsUnderEachFilter)
{
    TTesteBanco b;
    fornecedoresCT(b);
    pagamentoCT(b, 1, QDate(2026, 3, 2), kForA, u8CT("FATURADA"), 100.0, 50.0);
    pagamentoCT(b, 2, QDate(2026, 3, 20), kForA, u8CT("QUITADA"), 200.5, 0.0);
    pagamentoCT(b, 3, QDate(2026, 3, 21), kForB, QVariant(QMetaType::fromType<QString>()), 30.25, 30.25); // never concluded
    pagamentoCT(b, 4, QDate(2026, 4, 1), kForB, u8CT("QUITADA"), 1000.0, 0.0);
    pagamentoCT(b, 5, QDate(2026, 3, 5), -1, u8CT("QUITADA"), 7.0, 0.0); // no supplier: never listed
    using S = TCtrPgtFornec::TSituacao;
    const struct {
        int iFor;
        bool bSemPeriodo;
        S situacao;
        QList<int> chaves;
        qint64 total;
    } casos[] = {
        {0, false, S::Ambos, {1, 2, 3}, 33075},  {0, false, S::Faturada, {1}, 10000}, {0, false, S::Quitada, {2}, 20050},
        {0, true, S::Quitada, {2, 4}, 120050},   {kForB, true, S::Ambos, {3, 4}, 103025}, {kForA, false, S::Ambos, {1, 2}, 30050},
    };
    TCtrPgtFornec c(*b.dm);
    for (const auto& k : casos) {
        c.filtro = {k.iFor, k.bSemPeriodo, QDate(2026, 3, 1), QDate(2026, 3, 31)};
        c.situacao = k.situacao;
        c.Filtra();
        QList<int> chaves;
        for (const auto& l : c.Linhas)
            chaves << l.iCodPgt;
        EXPECT_EQ(chaves, k.chaves) << k.iFor << " " << int(k.situacao);
        EXPECT_EQ(c.total.Centavos(), k.total);
        EXPECT_EQ(c.total.Centavos(), somaCT(c.Linhas));
    }
}

TEST(CtrComprasFornec, BoxesNumberSearchPendingFiguresAndPayingTheMarked)
{
    TTesteBanco b;
    fornecedoresCT(b);
    entradaCT(b, 1, "12", QDate(2026, 4, 2), kForA, 10.0, "EM ABERTO");
    entradaCT(b, 2, "112", QDate(2026, 4, 10), kForA, 20.0, "QUITADA");
    entradaCT(b, 3, "1200", QDate(2026, 4, 11), kForA, 30.0, "FATURADA");
    entradaCT(b, 4, "55", QDate(2026, 4, 12), kForA, 40.0, "CONTA A PAGAR");
    entradaCT(b, 5, "77", QDate(2019, 1, 5), kForA, 5.0, "EM ABERTO"); // years before the period
    entradaCT(b, 6, "88", QDate(2026, 4, 3), kForB, 1.0, "EM ABERTO");
    pagamentoCT(b, 10, QDate(2026, 4, 2), kForA, u8CT("FATURADA"), 300.0, 200.0);
    pagamentoCT(b, 11, QDate(2026, 4, 2), kForA, u8CT("FATURADA"), 10.0, -5.0); // more launched than due: adds nothing
    b.Sql(u8CT("INSERT INTO TAB_CRED_FORNEC (CM_COD_CRED_FORNEC, CM_COD_FOR, CM_VALOR, CM_STA_TUS) VALUES (1, 700, 250, 'DISPONÍVEL')"));
    b.Sql(u8CT("INSERT INTO TAB_CRED_FORNEC (CM_COD_CRED_FORNEC, CM_COD_FOR, CM_VALOR, CM_STA_TUS) VALUES (2, 700, 90, 'UTILIZADO')"));

    TCtrComprasFornec c(*b.dm);
    c.filtro = {kForA, false, QDate(2026, 4, 1), QDate(2026, 4, 30)};
    c.ordem = TCtrComprasFornec::TOrdem::Numero;
    const auto nrs = [&c] {
        QStringList r;
        for (const auto& l : c.Linhas)
            r << l.sNr;
        return r;
    };
    c.Filtra();
    // The default boxes leave "CONTA A PAGAR" out.
    EXPECT_EQ(nrs(), (QStringList{u8CT("112"), u8CT("12"), u8CT("1200")}));
    EXPECT_EQ(c.grade.Centavos(), 6000);
    // Pending: both open entries of the supplier (whatever their date) and the positive debt.
    EXPECT_EQ(c.pendente.Centavos(), 1500 + 20000);
    EXPECT_EQ(c.creditos.Centavos(), 25000);
    EXPECT_EQ(c.aPagar.Centavos(), 21500 - 25000);
    c.bContas = true;
    c.Filtra();
    EXPECT_TRUE(c.bTodas);
    EXPECT_EQ(nrs(), (QStringList{u8CT("112"), u8CT("12"), u8CT("1200"), u8CT("55")}));
    c.sNumero = QStringLiteral("12");
    c.Filtra();
    EXPECT_EQ(nrs(), (QStringList{u8CT("112"), u8CT("12"), u8CT("1200")}));
    c.sNumero.clear();
    c.bTodas = c.bEmAberto = c.bQuitadas = c.bFaturadas = c.bContas = false;
    c.Filtra();
    EXPECT_EQ(b.msg.ditas.last().texto, u8CT("É necessário selecionar alguma opção de FILTRO."));
    EXPECT_TRUE(c.bTodas && c.bEmAberto && c.bContas);

    // "Pagar marcadas": only the open entries go, after the notice.
    c.Filtra();
    ASSERT_EQ(c.Linhas.at(1).sNr, u8CT("12"));
    EXPECT_EQ(c.ListaAPagar({0, 1}), QStringLiteral("1;"));
    EXPECT_EQ(b.msg.ditas.last().texto, u8CT("Apenas as entradas com situação EM ABERTO serão incluídas no pagamento."));
    EXPECT_EQ(c.ListaAPagar({0}), QString());
    EXPECT_EQ(b.msg.ditas.last().texto,
              u8CT("Nenhuma Entrada com situação EM ABERTO foi selecionada. Só é possível pagar entradas EM ABERTO."));
    EXPECT_EQ(c.ListaAPagar({}), QString());
    EXPECT_EQ(b.msg.ditas.last().texto, u8CT("Nenhuma Entrada marcada."));
}

// An entry moved to "CONTA A PAGAR" comes back to "EM ABERTO" only while no payables carry it: an
// expense of its own (TAB_CONTAS) or an older-ledger row, else a supplier payment could pay it
// a second time.
TEST(CtrComprasFornec, StatusMovesAndNoWayBackWhilePayablesCarryTheEntry)
{
    TTesteBanco b;
    fornecedoresCT(b);
    entradaCT(b, 1, "10", QDate(2026, 4, 2), kForA, 300.0, "EM ABERTO");
    entradaCT(b, 2, "11", QDate(2026, 4, 2), kForA, 20.0, "QUITADA");
    TCtrComprasFornec c(*b.dm);
    c.filtro = {kForA, true, {}, {}};
    c.bTodas = true;
    c.ordem = TCtrComprasFornec::TOrdem::Numero;
    c.Filtra();
    ASSERT_EQ(c.Linhas.size(), 2);
    EXPECT_FALSE(c.AlteraSituacao(1, true));
    EXPECT_EQ(b.msg.ditas.last().texto, u8CT("Só é possivel alterar a situação para CONTA A PAGAR de um entrada que está EM ABERTO."));
    ASSERT_TRUE(c.AlteraSituacao(0, true));
    EXPECT_EQ(c.Linhas.at(0).sStatus, u8CT("CONTA A PAGAR"));

    const auto status = [&b] { return b.Valor(u8CT("SELECT CM_STA_TUS FROM TAB_CAD_NF WHERE CM_COD_NF = 1")).toString().trimmed(); };
    for (const char* carrega : {"INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_NF, CM_VALOR, CM_STA_TUS) VALUES (900, 1, 300, 'EM ABERTO')",
                                "INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_NF, CM_VAL_REAL) VALUES (900, 1, 300)"}) {
        b.Sql(u8CT(carrega));
        EXPECT_FALSE(c.AlteraSituacao(0, false)) << carrega;
        EXPECT_EQ(b.msg.ditas.last().texto, u8CT("Essa ENTRADA possui CONTAS A PAGAR lançadas. Portanto não é possível alterar sua situação "
                                                 "sem antes excluir essas contas."));
        EXPECT_EQ(status(), u8CT("CONTA A PAGAR"));
        // And a payment cannot take it either.
        TPgtFornec p(*b.dm);
        p.Abre(-1, kForA, QStringLiteral("1;"));
        EXPECT_TRUE(p.Entradas.isEmpty());
        b.Sql(u8CT("DELETE FROM TAB_CONTAS"));
        b.Sql(u8CT("DELETE FROM TAB_CAD_CTA"));
    }
    ASSERT_TRUE(c.AlteraSituacao(0, false));
    EXPECT_EQ(status(), u8CT("EM ABERTO"));
    EXPECT_EQ(b.msg.ditas.last().texto, u8CT("A situação foi alterada com sucesso."));
}

TEST(CtrCredFornec, CreatedCheckedListedByCreationOrUseAndDeletedOnlyWhileAvailable)
{
    TTesteBanco b;
    fornecedoresCT(b);
    const struct {
        int iFor;
        const char* valor;
        const char* aviso; // nullptr: made
        qint64 centavos;
    } casos[] = {
        {-1, "10,00", "Necessário selecionar um fornecedor antes de criar um crédito.", 0},
        {kForA, "abc", "O valor informado está incorreto.", 0},
        {kForA, "0,00", "O valor do crédito deve ser maior que zero.", 0},
        {kForA, "-5", "O valor do crédito deve ser maior que zero.", 0},
        {kForA, "1.500,00", nullptr, 150000},
        {kForB, "50,25", nullptr, 5025},
    };
    QList<int> feitos;
    for (const auto& k : casos) {
        const int n = b.msg.ditas.size();
        const int iCod = TCtrCredFornec::CriaCredito(*b.dm, k.iFor, u8CT(k.valor), u8CT("devolução"));
        if (k.aviso) {
            EXPECT_EQ(iCod, -1) << k.valor;
            ASSERT_EQ(b.msg.ditas.size(), n + 1);
            EXPECT_EQ(b.msg.ditas.last().texto, u8CT(k.aviso));
        } else {
            ASSERT_GT(iCod, 0) << k.valor;
            EXPECT_EQ(TCentavos::DeColuna(b.Valor(u8CT("SELECT CM_VALOR FROM TAB_CRED_FORNEC WHERE CM_COD_CRED_FORNEC = ?"), {iCod}))
                          .Centavos(),
                      k.centavos);
            feitos << iCod;
        }
    }
    ASSERT_EQ(feitos.size(), 2);
    EXPECT_EQ(b.Valor(u8CT("SELECT COUNT(*) FROM TAB_CRED_FORNEC WHERE CM_STA_TUS = 'DISPONÍVEL' AND CM_DAT_CRIA = CURRENT_DATE")).toInt(), 2);
    // The first is used by a payment, taken once it is concluded.
    entradaCT(b, 1, "4711", b.dm->DataServidor(), kForA, 1500.0, "EM ABERTO");
    TPgtFornec p(*b.dm);
    p.Abre(-1, kForA, QStringLiteral("1"));
    ASSERT_TRUE(p.UtilizaCredito(feitos.at(0)));
    ASSERT_TRUE(p.Concluir());

    TCtrCredFornec c(*b.dm);
    const QDate hoje = b.dm->DataServidor();
    const struct {
        bool bPorUso, bSemPeriodo;
        TCtrCredFornec::TSituacao sit;
        int linhas;
        qint64 total;
    } filtros[] = {
        {false, false, TCtrCredFornec::TSituacao::Ambos, 2, 155025},
        {false, false, TCtrCredFornec::TSituacao::Disponivel, 1, 5025},
        {true, false, TCtrCredFornec::TSituacao::Ambos, 1, 150000}, // only the used one has a date of use
        {true, true, TCtrCredFornec::TSituacao::Utilizado, 1, 150000},
    };
    for (const auto& f : filtros) {
        c.filtro = {0, f.bSemPeriodo, hoje.addDays(1 - hoje.day()), hoje};
        c.bPorUso = f.bPorUso;
        c.situacao = f.sit;
        c.Filtra();
        EXPECT_EQ(c.Linhas.size(), f.linhas);
        EXPECT_EQ(c.total.Centavos(), f.total);
        qint64 soma = 0;
        for (const auto& l : c.Linhas)
            soma += l.valor.Centavos();
        EXPECT_EQ(soma, c.total.Centavos());
    }
    c.filtro = {kForA, true, {}, {}};
    c.situacao = TCtrCredFornec::TSituacao::Ambos;
    c.Filtra();
    ASSERT_EQ(c.Linhas.size(), 1);
    EXPECT_EQ(c.Linhas.at(0).sFornecedor, u8CT("DISTRIBUIDORA ÁGUIA LTDA"));
    EXPECT_FALSE(c.Apaga(0));
    EXPECT_EQ(b.msg.ditas.last().texto, u8CT("Não é possível apagar créditos utilizados."));
    c.filtro = {kForB, true, {}, {}};
    c.Filtra();
    b.msg.respostas = {true};
    ASSERT_TRUE(c.Apaga(0));
    EXPECT_TRUE(c.Linhas.isEmpty());
    EXPECT_EQ(b.Valor(u8CT("SELECT COUNT(*) FROM TAB_CRED_FORNEC")).toInt(), 1);
}

// "Lançar um Crédito" asks right 184 in the credits control as in the purchases control: a user
// without it opens neither the supplier picker nor the dialog.
TEST(CtrCredFornec, CreatingACreditNeedsItsRightInBothControls)
{
    TTesteBanco b;
    fornecedoresCT(b);
    b.Sql(u8CT("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (5, 'JOAO', 'JOAO')"));
    b.Sql(u8CT("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 56, 0)"));
    b.dm->iCodLogado = 5;
    for (const char* classe : {"TFrmCtrCredFornec", "TFrmCtrComprasFornec"}) {
        std::unique_ptr<QDialog> j;
        QDialog* w = MostraJanela<QDialog>(j, u8CT(classe), *b.dm);
        ASSERT_NE(w, nullptr);
        // Any window the click opened is closed and told.
        bool bAbriu = false;
        QTimer vigia;
        vigia.setInterval(10);
        QObject::connect(&vigia, &QTimer::timeout, [&bAbriu, w] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d != w) {
                bAbriu = true;
                d->reject();
            }
        });
        vigia.start();
        AchaControle<QPushButton>(w, "BtnCredito")->click();
        QTest::qWait(50);
        vigia.stop();
        EXPECT_FALSE(bAbriu) << classe;
        EXPECT_EQ(b.Valor(u8CT("SELECT COUNT(*) FROM TAB_CRED_FORNEC")).toInt(), 0);
    }
}

TEST(CtrRecorrencia, ListsByCodeWithThePartysNameAndDeletes)
{
    TTesteBanco b;
    fornecedoresCT(b);
    b.Sql(u8CT("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (800, 2, 'ALUGUEL')"));
    b.Sql(u8CT("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (800, 'LOJA', 2, 800)"));
    b.Sql(u8CT("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (800, 'BANCO DO ALUGUEL')"));
    b.Sql(u8CT("INSERT INTO TAB_CAD_ORIG_DEST_CTA (CM_COD_ORIG_DEST, CM_DESCR, CM_COD_TIP_CTA) VALUES (800, 'CONDOMÍNIO', 2)"));
    const auto reco = [&b](int iCod, const char* codigo, const char* tipo, int iFor, int iOrig, int iDescr) {
        b.Sql(u8CT("INSERT INTO TAB_RECORRENCIA (CM_COD_RECORRENCIA, CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, "
                   "CM_COD_BCO_CTA, CM_TIP_ORIG_DEST, CM_COD_FOR, CM_COD_ORIG_DEST, CM_RECORRENCIA, CM_VALOR, CM_PROX_VENC) "
                   "VALUES (?, -1, 2, 800, ?, 800, ?, ?, ?, ?, 1500, '2026-05-10')"),
              {iCod, iDescr, u8CT(tipo), iFor, iOrig, u8CT(codigo)});
    };
    reco(1, "MENSAL", "FORNECEDOR", kForA, -1, 800);
    reco(2, "SEMANAL", "OUTRO", -1, 800, 800);
    reco(3, "MENSAL", "FORNECEDOR", kForA, -1, 999); // its description is gone: not listed
    TCtrRecorrencia c(*b.dm);
    c.Filtra();
    ASSERT_EQ(c.Linhas.size(), 2);
    QStringList partes;
    for (const auto& l : c.Linhas)
        partes << l.sRecorrencia + QLatin1Char(':') + l.sOrigDest;
    partes.sort();
    EXPECT_EQ(partes, (QStringList{u8CT("MENSAL:DISTRIBUIDORA ÁGUIA LTDA"), u8CT("SEMANAL:CONDOMÍNIO")}));
    c.sCodigo = QStringLiteral("MENSAL");
    c.Filtra();
    ASSERT_EQ(c.Linhas.size(), 1);
    EXPECT_EQ(c.Linhas.at(0).sConta, u8CT("BANCO DO ALUGUEL"));
    EXPECT_FALSE(c.Exclui(0)); // answered No
    EXPECT_EQ(b.msg.ditas.last().texto, u8CT("Deseja excluir essa recorrência?"));
    b.msg.respostas = {true};
    ASSERT_TRUE(c.Exclui(0));
    EXPECT_EQ(b.msg.ditas.last().texto, u8CT("A recorrência foi excluída com sucesso."));
    EXPECT_TRUE(c.Linhas.isEmpty());
    EXPECT_FALSE(c.Exclui(0));
    EXPECT_EQ(b.msg.ditas.last().texto, u8CT("Nenhuma recorrência selecionada para ser excluída."));
    EXPECT_EQ(b.Valor(u8CT("SELECT COUNT(*) FROM TAB_RECORRENCIA")).toInt(), 2);
}

// The payment's print: the supplier, the entries, the six figures as the window showed them
// (not read again) and the parts, in that order.
TEST(FrmDMImpPgtFornec, ThePrintHoldsTheSupplierEntriesWindowTotalsAndParts)
{
    TTesteBanco b;
    fornecedoresCT(b);
    b.Sql(u8CT("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO) VALUES (600, 'BANCO DO FORNECEDOR', 'BANCO X')"));
    entradaCT(b, 1, "4711", QDate(2026, 4, 2), kForA, 300.0, "EM ABERTO");
    TPgtFornec p(*b.dm);
    p.Abre(-1, kForA, QStringLiteral("1"));
    ASSERT_TRUE(p.LancaUnica(QStringLiteral("DIN"), QStringLiteral("100,00"), QDate(2026, 4, 5), u8CT("BANCO DO FORNECEDOR")));
    TPgtFornec::TParcelamento t;
    t.sForma = QStringLiteral("BLT");
    t.sParcelas = QStringLiteral("2");
    t.sTotal = QStringLiteral("200,00");
    t.data = QDate(2026, 4, 5);
    t.bomPara = QDate(2026, 5, 31);
    t.lembrete = QDate(2026, 5, 30);
    t.sNumero = QStringLiteral("9001");
    t.sConta = u8CT("BANCO DO FORNECEDOR");
    ASSERT_TRUE(p.LancaParcelas(t));

    TFrmDMImpPgtFornec m(*b.dm);
    m.iCodPgt = p.iCodPgt;
    m.iCodFor = kForA;
    m.sEntradas = u8CT("300,00");
    m.sDescontos = u8CT("0,00");
    m.sAcrescimo = u8CT("0,00");
    m.sPagar = u8CT("300,00");
    m.sLancado = u8CT("300,00");
    m.sRestante = u8CT("12,34"); // as shown, whatever the database holds
    QTemporaryDir pasta;
    const QString base = pasta.filePath(QStringLiteral("pgtfor"));
    ASSERT_TRUE(m.GerarPDF(base)) << m.Erro().toStdString();
    ASSERT_TRUE(QFile::exists(base + QStringLiteral(".PDF")));
    const QString texto = TextoPdf(base + QStringLiteral(".PDF")).simplified();
    for (const char* esperado : {"DADOS DO FORNECEDOR", "DISTRIBUIDORA ÁGUIA LTDA", "ÁGUIA", "11.222.333/0001-81", "ENTRADAS", "4711",
                                 "02/04/2026", "TOTAIS R$", "Dívida restante", "12,34", "PAGAMENTOS", "DINHEIRO", "BOLETO", "9001", "9002",
                                 "31/05/2026", "30/06/2026", "1/2", "2/2", "BANCO DO FORNECEDOR", "Página: 1/1"})
        EXPECT_TRUE(texto.contains(u8CT(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_LT(texto.indexOf(u8CT("4711")), texto.indexOf(u8CT("Dívida restante")));
    EXPECT_LT(texto.indexOf(u8CT("Dívida restante")), texto.indexOf(u8CT("9001")));
    // A folder whose name holds ".pdf" keeps the path as chosen, with the extension added.
    QDir(pasta.path()).mkdir(QStringLiteral("x.pdf"));
    const QString outra = pasta.filePath(QStringLiteral("x.pdf/pgtfor"));
    ASSERT_TRUE(m.GerarPDF(outra));
    EXPECT_TRUE(QFile::exists(outra + QStringLiteral(".PDF")));
}
