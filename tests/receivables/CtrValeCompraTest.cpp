// The purchase vouchers control over five vouchers: which ones a filter lists and what the total
// comes to (a table of cases), the date of use refused for issued and cancelled vouchers, the
// sort by a title, the reprint and cancellation checks, the cancellation itself, two stations
// (or a station and an invoice) taking one voucher, the issue window opened by class name, and
// the printed list read back from its PDF.
#include "devices/ImpressaoCaixa.h"
#include "core/Utf8.h"
#include "CtrTeste.h"
#include "receivables/CtrValeCompra.h"
#include "receivables/FrmCtrValeCompra.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "ui/ModeloConsulta.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CtrValeCompraTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;

    void SetUp() override
    {
        // key, number, status, issued, used, value, used value, change, change form, name, CPF/CNPJ
        vale(1, "000001260302", "EMITIDO", "2026-03-02", nullptr, 50, 0, 0, nullptr, "ANA LIMA", "11144477735", "Troca de peça");
        vale(2, "000002260310", "UTILIZADO", "2026-03-10", "2026-04-05", 30.10, 25, 5.10, "Em dinheiro", "BRUNO 123", nullptr, nullptr);
        vale(3, "000003260315", "CANCELADO", "2026-03-15", "2026-03-20", 20, 0, 0, "Sem troco", "CARLA", "12399988800", nullptr);
        vale(4, "000004260220", "EMITIDO", "2026-02-20", nullptr, 10, 0, 0, nullptr, "DANI 50%", nullptr, nullptr);
        vale(5, "000123260401", "UTILIZADO", "2026-04-01", "2026-04-02", 7.55, 7.55, 0, "Sem troco", "EDU", nullptr, nullptr);
    }
    void vale(int cod, const char* num, const char* st, const char* emi, const char* uso, double valor, double uti, double troco,
              const char* forma, const char* nome, const char* cnpj, const char* obs)
    {
        auto texto = [](const char* t) { return t ? QVariant(s(t)) : QVariant(QMetaType(QMetaType::QString)); };
        b.Sql(s("INSERT INTO TAB_VALE_COMPRA (CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_STA_TUS, CM_DAT_EMI, CM_DAT_USO, CM_VALOR, "
                "CM_VALOR_UTI, CM_VAL_TROCO, CM_TROCO, CM_NOM_CLI, CM_CNPJ, CM_OBS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {cod, s(num), s(st), QDate::fromString(s(emi), Qt::ISODate),
               uso ? QVariant(QDate::fromString(s(uso), Qt::ISODate)) : QVariant(QMetaType(QMetaType::QDate)), valor, uti, troco,
               texto(forma), texto(nome), texto(cnpj), texto(obs)});
    }
    TFrmCtrValeCompra* janela() { return CtrTeste::AbreEmMarco<TFrmCtrValeCompra>(j, s("TFrmCtrValeCompra"), *b.dm); }
    static QList<int> codigos(const TModeloConsulta* m) { return CtrTeste::Codigos(m, s("CM_COD_VALE_COMPRA")); }
    void seleciona(TFrmCtrValeCompra* w, int cod)
    {
        for (int i = 0; i < w->QryVales()->rowCount(); ++i)
            if (w->QryVales()->Campo(i, s("CM_COD_VALE_COMPRA")).toInt() == cod)
                w->DbgridPgtcard->setCurrentIndex(w->QryVales()->index(i, 1));
    }
    QString situacao(int cod)
    {
        const QVariantMap l = b.Linha(s("SELECT CM_STA_TUS, CM_DAT_USO, CM_VALOR_UTI, CM_VAL_TROCO, CM_TROCO FROM TAB_VALE_COMPRA "
                                        "WHERE CM_COD_VALE_COMPRA = ?"),
                                      {cod});
        return l.value(s("CM_STA_TUS")).toString().trimmed() + s("|")
               + (l.value(s("CM_DAT_USO")).toDate() == QDate::currentDate() ? s("hoje") : l.value(s("CM_DAT_USO")).toDate().toString(Qt::ISODate))
               + s("|") + TCentavos::DeColuna(l.value(s("CM_VALOR_UTI"))).Texto() + s("|")
               + TCentavos::DeColuna(l.value(s("CM_VAL_TROCO"))).Texto() + s("|") + l.value(s("CM_TROCO")).toString().trimmed();
    }
};

// Which vouchers each filter lists, in number order, and the total of their face values (never
// the used values); "Emitidos" and "Cancelados" filter by the issue date even with "Data de uso";
// the search finds the text in the number, the name or the CPF/CNPJ, "%" standing for itself.
TEST_F(CtrValeCompraTeste, FiltrosETotais)
{
    using S = TFiltroValeCompra::TSituacao;
    struct Caso {
        const char* nome;
        S situacao;
        bool bUso;
        bool bSemPeriodo;
        QDate ini, fim;
        const char* busca;
        QList<int> esperados;
        const char* total;
    };
    const QDate m1(2026, 3, 1), m31(2026, 3, 31), a1(2026, 4, 1), a30(2026, 4, 30);
    const Caso casos[] = {
        {"março, todos", S::Todos, false, false, m1, m31, "", {1, 2, 3}, "100,10"},
        {"março, emitidos", S::Emitidos, false, false, m1, m31, "", {1}, "50,00"},
        {"março, utilizados", S::Utilizados, false, false, m1, m31, "", {2}, "30,10"},
        {"março, cancelados", S::Cancelados, false, false, m1, m31, "", {3}, "20,00"},
        {"abril pelo uso, todos", S::Todos, true, false, a1, a30, "", {2, 5}, "37,65"},
        {"abril pelo uso, utilizados", S::Utilizados, true, false, a1, a30, "", {2, 5}, "37,65"},
        {"março pelo uso: cancelados pela emissão", S::Cancelados, true, false, m1, m31, "", {3}, "20,00"},
        {"abril pelo uso: emitidos pela emissão", S::Emitidos, true, false, a1, a30, "", {}, "0,00"},
        {"sem período", S::Todos, false, true, m1, m31, "", {1, 2, 3, 4, 5}, "117,65"},
        {"busca 123", S::Todos, false, true, m1, m31, " 123 ", {2, 3, 5}, "57,65"},
        {"busca 123 em março", S::Todos, false, false, m1, m31, "123", {2, 3}, "50,10"},
        {"busca %", S::Todos, false, true, m1, m31, "%", {4}, "10,00"},
        {"busca sem achado", S::Todos, false, true, m1, m31, "ZZ' OR 1=1", {}, "0,00"},
    };
    TCtrValeCompra c(*b.dm);
    for (const Caso& k : casos) {
        TFiltroValeCompra f;
        f.situacao = k.situacao;
        f.bDataUso = k.bUso;
        f.bSemPeriodo = k.bSemPeriodo;
        f.dIni = k.ini;
        f.dFim = k.fim;
        f.sPesquisa = s(k.busca);
        QSqlQuery q = c.AbreLista(f);
        QList<int> r;
        while (q.next())
            r << q.value(0).toInt();
        EXPECT_EQ(r, k.esperados) << k.nome;
        EXPECT_EQ(c.Total(f).Texto(), s(k.total)) << k.nome;
    }
    // A sort column outside the list falls back to the number.
    TFiltroValeCompra f;
    f.bSemPeriodo = true;
    f.sOrdem = s("CM_VALOR; DELETE FROM TAB_VALE_COMPRA");
    EXPECT_TRUE(TCtrValeCompra::Lista(f).sSql.endsWith(s("ORDER BY CM_NUM_VALE, CM_COD_VALE_COMPRA")));
}

// The window: the month by issue date with its total; "Data de uso" refused while "Emitidos" is
// chosen; a title sorts; the remark follows the selection; Enter in the search filters.
TEST_F(CtrValeCompraTeste, Janela)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("CONTROLE DE VALE COMPRAS"));
    EXPECT_TRUE(w->RadTodos->isChecked());
    EXPECT_TRUE(w->RadEmi->isChecked());
    EXPECT_FALSE(w->Periodo->chkignora->isChecked());
    EXPECT_EQ(codigos(w->QryVales()), (QList<int>{1, 2, 3}));
    EXPECT_EQ(w->EdtTotal->text(), s("100,10"));
    EXPECT_EQ(w->MemoObs->toPlainText(), s("Troca de peça"));
    seleciona(w, 2);
    EXPECT_EQ(w->MemoObs->toPlainText(), QString());
    EXPECT_EQ(w->QryVales()->data(w->QryVales()->index(1, w->QryVales()->Coluna(s("CM_VAL_TROCO")))).toString(), s("5,10"));

    w->RadEmitidos->click();
    EXPECT_EQ(codigos(w->QryVales()), QList<int>{1});
    w->radUso->click();
    EXPECT_EQ(b.msg.Textos().last(), s("Opção não disponível para filtro marcado como: EMITIDO ou CANCELADO"));
    EXPECT_TRUE(w->RadEmi->isChecked());
    EXPECT_EQ(codigos(w->QryVales()), QList<int>{1});

    w->RadTodos->click();
    w->DbgridPgtcardTitleButtonClick(w->QryVales()->Coluna(s("CM_VALOR")));
    EXPECT_EQ(codigos(w->QryVales()), (QList<int>{3, 2, 1}));
    w->DbgridPgtcardTitleButtonClick(w->QryVales()->Coluna(s("CM_NUM_VALE")));
    DigitaEm(w->edtPesq, s("carla"));
    EXPECT_EQ(w->edtPesq->text(), s("CARLA"));
    QTest::keyClick(w->edtPesq, Qt::Key_Return);
    EXPECT_EQ(codigos(w->QryVales()), QList<int>{3});
    EXPECT_EQ(w->EdtTotal->text(), s("20,00"));

    // "De" after "Até", from either picker: told, the picker back to its date, the list as it was.
    w->edtPesq->clear();
    w->Filtra();
    const QString aviso = s("A data \"DE\" não pode ser maior que a data \"ATÉ\".");
    w->Periodo->sDatAnt = s("01/03/2026");
    w->Periodo->datapickini->setDate(QDate(2026, 4, 2));
    EXPECT_FALSE(w->Periodo->ConfereInicio());
    EXPECT_EQ(b.msg.Textos().last(), aviso);
    EXPECT_EQ(w->Periodo->Inicio(), QDate(2026, 3, 1));
    w->Periodo->sDatAnt = s("31/03/2026");
    w->Periodo->Datapickfim->setDate(QDate(2026, 2, 1));
    EXPECT_FALSE(w->Periodo->ConfereFim());
    EXPECT_EQ(b.msg.Textos().last(), aviso);
    EXPECT_EQ(w->Periodo->Fim(), QDate(2026, 3, 31));
    EXPECT_EQ(codigos(w->QryVales()), (QList<int>{1, 2, 3}));
}

// Reprint: none with an empty list, never a cancelled voucher. Cancel: refused for a used or a
// cancelled voucher and on No; on Yes the voucher is cancelled today with nothing used and no
// change, the list shows it so, and a second cancellation is refused.
TEST_F(CtrValeCompraTeste, ImprimirECancelar)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    seleciona(w, 3);
    w->cxButton4Click();
    EXPECT_EQ(b.msg.Textos().last(), s("Esse VALE COMPRA foi CANCELADO. Portanto, não poderá ser impresso."));

    seleciona(w, 2);
    EXPECT_FALSE(w->cxButton6Click());
    EXPECT_EQ(b.msg.Textos().last(), s("Esse VALE COMPRA já foi UTILIZADO. Portanto, não poderá ser CANCELADO."));
    seleciona(w, 1);
    b.msg.respostas = {false};
    EXPECT_FALSE(w->cxButton6Click());
    EXPECT_EQ(b.msg.Textos().last(), s("Deseja cancelar o VALE COMPRA: 000001260302?"));
    EXPECT_EQ(situacao(1), s("EMITIDO||0,00|0,00|"));

    b.msg.respostas = {true};
    EXPECT_TRUE(w->cxButton6Click());
    EXPECT_EQ(situacao(1), s("CANCELADO|hoje|0,00|0,00|Sem troco"));
    EXPECT_EQ(w->QryVales()->Campo(w->DbgridPgtcard->currentIndex().row(), s("CM_STA_TUS")).toString().trimmed(), s("CANCELADO"));
    EXPECT_EQ(w->EdtTotal->text(), s("100,10"));
    b.msg.ditas.clear();
    EXPECT_FALSE(w->cxButton6Click());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse VALE COMPRA já está CANCELADO.")});

    w->edtPesq->setText(s("NINGUEM"));
    w->Filtra();
    w->cxButton4Click();
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhum VALE COMPRA para ser impresso."));
    EXPECT_FALSE(w->cxButton6Click());
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhum VALE COMPRA selecionado para ser cancelado."));
}

// A used voucher is reprinted on demand, on the roll this PC prints vouchers on, even though the
// PC is set not to print them by itself.
TEST_F(CtrValeCompraTeste, ReimprimeUtilizado)
{
    ImpressaoCaixa::PausaEntreCopias = 0;
    b.dm->sNomePC = s("CAIXA1");
    b.dm->VerificaConfigImpCaixa();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(s("vale.prn"));
    DefineImpressaoCaixa(b, s("VALE COMPRA"), s("NIMP"), s("BOB80"), 1);
    CaminhoBobinaCaixa(b, s("VALE COMPRA"), s("BOB80"), arquivo);
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    seleciona(w, 2);
    w->cxButton4Click();
    ImpressaoCaixa::PausaEntreCopias = 1000;
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << b.msg.Textos().join(s("|")).toStdString();
    const QByteArray impresso = f.readAll();
    EXPECT_TRUE(impresso.contains("000002260310")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("BRUNO 123")) << impresso.toStdString();
    EXPECT_EQ(situacao(2), s("UTILIZADO|2026-04-05|25,00|5,10|Em dinheiro"));
}

// Two stations list voucher 1 as issued. The other station cancels it first, or an invoice
// spends it: this station's cancellation changes nothing and says what the voucher now is.
TEST_F(CtrValeCompraTeste, CancelamentoDisputado)
{
    struct Caso {
        const char* nome;
        const char* outra; // what the other station does, committed
        const char* aviso;
        const char* fica;
    };
    const Caso casos[] = {
        {"cancelado pela outra", nullptr, "Esse VALE COMPRA já está CANCELADO.", "CANCELADO|hoje|0,00|0,00|Sem troco"},
        {"utilizado numa fatura",
         "UPDATE TAB_VALE_COMPRA SET CM_STA_TUS = 'UTILIZADO', CM_DAT_USO = DATE '2026-03-25', CM_VALOR_UTI = 40, "
         "CM_VAL_TROCO = 10, CM_TROCO = 'Em dinheiro' WHERE CM_COD_VALE_COMPRA = 1 AND CM_STA_TUS = 'EMITIDO'",
         "Esse VALE COMPRA já foi UTILIZADO. Portanto, não poderá ser CANCELADO.", "UTILIZADO|2026-03-25|40,00|10,00|Em dinheiro"},
    };
    for (const Caso& k : casos) {
        b.Sql(s("UPDATE TAB_VALE_COMPRA SET CM_STA_TUS = 'EMITIDO', CM_DAT_USO = NULL, CM_VALOR_UTI = 0, CM_VAL_TROCO = 0, "
                "CM_TROCO = NULL WHERE CM_COD_VALE_COMPRA = 1"));
        auto* w = janela();
        ASSERT_NE(w, nullptr);
        seleciona(w, 1);
        ASSERT_EQ(w->QryVales()->Campo(w->DbgridPgtcard->currentIndex().row(), s("CM_STA_TUS")).toString().trimmed(), s("EMITIDO"));
        {
            TMensagensRoteiro msg2;
            TDMPrincipal outra(msg2);
            outra.AtualizaDatabase();
            ASSERT_FALSE(outra.bProblemas);
            if (k.outra) {
                QSqlQuery q(outra.DBAUTO());
                ASSERT_TRUE(q.exec(s(k.outra))) << k.nome;
            } else {
                msg2.respostas = {true};
                ASSERT_TRUE(TCtrValeCompra(outra).Cancela(1, s("000001260302"), s("EMITIDO"))) << k.nome;
            }
        }
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_FALSE(w->cxButton6Click()) << k.nome;
        EXPECT_EQ(b.msg.Textos().last(), s(k.aviso)) << k.nome;
        EXPECT_EQ(situacao(1), s(k.fica)) << k.nome;
        // The list shows what the voucher became.
        EXPECT_EQ(w->QryVales()->Campo(w->DbgridPgtcard->currentIndex().row(), s("CM_STA_TUS")).toString().trimmed(),
                  s(k.fica).section(QLatin1Char('|'), 0, 0))
            << k.nome;
        j.reset();
    }
}

// "Gerar vale-compra" opens the issue window by class name without a customer, and the list
// shows the new voucher afterwards.
TEST_F(CtrValeCompraTeste, GerarValeCompra)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    QVariant cliente;
    Janelas::TRegistro falsa(s("TFrmNovoValeCompra"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [this, d, &cliente] {
            cliente = d->property("iCodCli");
            vale(6, "000006260331", "EMITIDO", "2026-03-31", nullptr, 12.34, 0, 0, nullptr, "NOVO", nullptr, nullptr);
            d->accept();
        });
        return d;
    });
    w->btnGerarValeCompraClick();
    EXPECT_EQ(cliente.toInt(), -1);
    EXPECT_EQ(codigos(w->QryVales()), (QList<int>{1, 2, 3, 6}));
    EXPECT_EQ(w->EdtTotal->text(), s("112,44"));
}

// Without rights 140 and 161, and with the other user's identification given up: the voucher
// stays as it was with no further notice, and the issue window never opens.
TEST_F(CtrValeCompraTeste, SemDireitos)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 140, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 161, 1)"));
    b.dm->iCodLogado = 5;
    seleciona(w, 1);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    EXPECT_FALSE(w->cxButton6Click());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja cancelar o VALE COMPRA: 000001260302?")});
    EXPECT_EQ(situacao(1), s("EMITIDO||0,00|0,00|"));

    bool aberta = false;
    Janelas::TRegistro falsa(s("TFrmNovoValeCompra"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        aberta = true;
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    w->btnGerarValeCompraClick();
    EXPECT_FALSE(aberta);
}

// The printed list read back: title, period and filter lines, the rows and the total; "Sem Filtro"
// without a period; ".PDF" added to the chosen name in the chosen folder. The CSV holds the grid's
// columns as they show.
TEST_F(CtrValeCompraTeste, PdfECsv)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString pasta = dir.filePath(s("Relatórios"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(w->SalvaremPDF1Click(pasta + s("/vales_marco")));
    const QString pdf = pasta + s("/vales_marco.PDF");
    ASSERT_TRUE(QFile::exists(pdf)) << QDir(pasta).entryList().join(s(",")).toStdString();
    const QString t = Pdf::Texto(pdf);
    for (const char* x : {"RELATORIO DE VALE COMPRA", "Período:", "01/03/2026 à 31/03/2026", "Tipo de Filtro:", "Todos", "ANA LIMA",
                          "BRUNO 123", "CARLA", "000002260310", "05/04/2026", "Em dinheiro", "UTILIZADO", "Total R$:", "100,10"})
        EXPECT_TRUE(t.contains(s(x))) << x << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(s("DANI")));
    if (const QByteArray destino = qgetenv("QUELLOX_TELAS"); !destino.isEmpty()) {
        const QString copia = QString::fromLocal8Bit(destino) + QStringLiteral("/ImpCtrValeCompra.pdf");
        QFile::remove(copia);
        QFile::copy(pdf, copia);
    }

    w->RadUtilizados->click();
    w->Periodo->chkignora->setChecked(true);
    ASSERT_TRUE(w->SalvaremPDF1Click(dir.filePath(s("usados.pdf"))));
    const QString t2 = Pdf::Texto(dir.filePath(s("usados.pdf")));
    for (const char* x : {"Sem Filtro", "Utilizados", "BRUNO 123", "EDU", "37,65"})
        EXPECT_TRUE(t2.contains(s(x))) << x << "\n" << t2.toStdString();
    EXPECT_FALSE(t2.contains(s("ANA LIMA")));

    const QString csv = dir.filePath(s("vales.csv"));
    ASSERT_TRUE(w->BtnSalvaEmCSVClick(csv));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray esperado = QString(s("Número;Emissão;Uso;Vale;Utilizado;Valor;Forma;Situação;Cliente;CPF - CNPJ\r\n"
                                          "000002260310;10/03/2026;05/04/2026;30,10;25,00;5,10;Em dinheiro;UTILIZADO;BRUNO 123;\r\n"
                                          "000123260401;01/04/2026;02/04/2026;7,55;7,55;0,00;Sem troco;UTILIZADO;EDU;\r\n"))
                                    .toLatin1();
    EXPECT_EQ(f.readAll(), esperado);
}

} // namespace
