// The books benchmark program.
//   livros_bench [runs] [documents] [entries]
// A database of the tests' model with the company and a customer; `documents` issued NF-e of ten
// items in May 2017 (the sample NF-e of the fiscal tests, written once by the NF-e writer), each
// with its batch row and item rows, and `entries` purchase entries of the supplier's sample XML
// with their items. The first run of each warms up and is not counted.
#include "../comum/Cronometro.h"
#include "books/GeradorSintegra.h"
#include "books/GeradorSped.h"
#include "books/ResumoPisCofins.h"
#include "dfe/NFeExemplo.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFeW.h"
#include "database/GeradoresChave.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "ui/Aplicacao.h"

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <exception>

namespace {

QTextStream saida(stdout);

// A statement the engine refuses throws here, so a wrong column name ends the program through
// main's catch before any row goes in. The caller keeps the query and runs it again for each row.
void prepara(QSqlQuery& q, const QString& sql)
{
    if (!q.prepare(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
}

// The query must already be prepared, and v must follow the order of its question marks, since
// values are bound by position. Binding again replaces the previous row's values.
void executa(QSqlQuery& q, const QVariantList& v)
{
    for (int i = 0; i < v.size(); ++i)
        q.bindValue(i, v[i]);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
}

void carrega(TDMPrincipal& dm, int nDocs, int nEntradas)
{
    const QDate maio(2017, 5, 10);
    TNFe nfe = NFeExemplo(10, 55);
    // The issue date goes in before GerarXml, so the text carries 10 May. Each document row stores
    // this same XML; only the row's own columns tell the documents apart.
    nfe.Ide.dEmi = ZvUtil::DateTimeToDays(QDateTime(maio, QTime(10, 0)));
    TNFeW w(nfe);
    w.GerarXml();
    const QByteArray xml = w.Gerador().ArquivoFormatoXML;
    // The folder macro is joined to the path at compile time, so the source tree must still be at
    // that place when the program runs.
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra/nfe_compra_400.xml"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the purchase XML is missing");
    const QByteArray compra = f.readAll();
    const int iCli = FixturaNFe::ClienteSP(dm);
    const int iFor = FixturaNFe::Fornecedor(dm);
    QSqlDatabase db = dm.DBAUTO();
    TUnitOfWork uow(db);
    QSqlQuery p(db);
    prepara(p, QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_NCM, CM_CEST, CM_VAL_CUST, "
                              "CM_VAL_CMP) VALUES (?, ?, 'UN', '87083090', '0100100', 10, 9)"));
    // Codes 1 to 10 are fixed here because the item rows below refer to products by the same loop
    // number.
    for (int i = 1; i <= 10; ++i)
        executa(p, {i, QStringLiteral("PRODUTO %1").arg(i)});
    QSqlQuery cab(db), lote(db), item(db), nf(db), ite(db);
    prepara(cab, QStringLiteral("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_TIP_AMB, CM_TIP_EMI, "
                                "CM_DAT_EMI, CM_COD_CLI, CM_COD_FOR, CM_COD_SEG, CM_XML_ENTRG) VALUES (?, '55', ?, 1, 1, ?, ?, 0, 0, ?)"));
    prepara(lote, QStringLiteral("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, 'AT')"));
    // The tax columns agree with each other: 0.65 per cent and 3 per cent of a base of 100 give
    // 0.65 and 3. A document of ten items thus adds up to 1000, with 6.50 of PIS and 30 of COFINS.
    prepara(item, QStringLiteral("INSERT INTO TAB_ITEM_DANFE (CM_COD_ITE_DANFE, CM_COD_DANFE, CM_COD_EST, CM_COD_PROD, CM_VAL_TOT, "
                                 "CM_CST_PIS, CM_ALQ_PIS, CM_BC_PIS, CM_TOT_PIS, CM_CST_COFINS, CM_ALQ_COFINS, CM_BC_COFINS, "
                                 "CM_TOT_COFINS) VALUES (?, ?, ?, ?, 100, '01', 0.65, 100, 0.65, '01', 3, 100, 3)"));
    for (int d = 1; d <= nDocs; ++d) {
        // d % 20 adds 0 to 19 days to 10 May, so dates run from 10 to 29 May and stay inside the
        // month main asks for. Document 19 falls on the 29th, document 20 on the 10th again.
        executa(cab, {d, d, maio.addDays(d % 20), iCli, xml});
        executa(lote, {d, d});
        for (int i = 1; i <= 10; ++i)
            executa(item, {(d - 1) * 10 + i, d, i, QString::number(i)});
    }
    prepara(nf, QStringLiteral("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_COD_FOR, CM_CHV_NFE, CM_DAT_EMI, CM_TEM_NFE, CM_XML) "
                               "VALUES (?, ?, ?, '35260312345678000195550010000012341123456786', ?, 'S', ?)"));
    prepara(ite, QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT, CM_NUM_ITE_XML) "
                                "VALUES (?, ?, ?, 3, ?, ?)"));
    for (int e = 1; e <= nEntradas; ++e) {
        executa(nf, {e, QString::number(e), iFor, maio.addDays(e % 20), compra});
        // Two items per entry, so entry 3 takes keys 5 and 6; i is both the product code and the
        // item's number in the XML.
        for (int i = 1; i <= 2; ++i)
            executa(ite, {(e - 1) * 2 + i, e, i, maio.addDays(e % 20), i});
    }
    uow.Confirma();
    QString erro;
    // The rows above took their keys from the loops, so this comes after their commit; a false
    // return fails the load with the text in erro.
    if (!GeradoresChave::Completa(db, erro))
        throw std::runtime_error(erro.toStdString());
}

// A missed target is only printed; it does not change the exit code.
void mostra(const QString& nome, const TCronometragem& c, double alvo)
{
    saida << LinhaCronometragem(nome, c) << Alvo(c, alvo) << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    TAplicacao app(argc, argv);
    const QStringList a = QApplication::arguments();
    // An argument that is absent, not a number, zero or negative gives the default, because
    // value() returns an empty string past the end and toInt() gives 0 for it.
    const int rodadas = a.value(1).toInt() > 0 ? a.value(1).toInt() : 5;
    const int nDocs = a.value(2).toInt() > 0 ? a.value(2).toInt() : 2000;
    const int nEntradas = a.value(3).toInt() > 0 ? a.value(3).toInt() : 500;
    try {
        TTesteBanco banco;
        // This reference points into banco, so it must not be used after the try block ends.
        TDMPrincipal& dm = *banco.dm;
        FixturaNFe::Empresa(dm);
        carrega(dm, nDocs, nEntradas);
        const QDate ini(2017, 5, 1), fim(2017, 5, 31);
        TGeradorSped sped(dm.DBAUTO());
        sped.cfg.dIni = ini;
        sped.cfg.dFim = fim;
        mostra(QStringLiteral("SPED Fiscal, all blocks, checks included"), Cronometra(rodadas, [&](int) {
                   QList<LeituraSped::TProblema> p;
                   // The checks run inside the timed call, and p starts empty on each run, so
                   // problems do not pile up from one run to the next.
                   return static_cast<double>(sped.Gera(sped.Valida(), p).size());
               }), 5000);
        mostra(QStringLiteral("SINTEGRA, records 10 to 90"), Cronometra(rodadas, [&](int) {
                   Sintegra::TConfigSintegra c;
                   c.dIni = ini;
                   c.dFim = fim;
                   QList<Sintegra::TProblema> p;
                   // Reading the database and building the records are timed together.
                   return static_cast<double>(Sintegra::Gera(LeituraSintegra::Le(dm.DBAUTO(), c, p)).linhas.size());
               }), 3000);
        mostra(QStringLiteral("PIS/COFINS summary"), Cronometra(rodadas, [&](int) {
                   return static_cast<double>(ResumoPisCofins::Linhas(dm.DBAUTO(), ini, fim).size());
               }), 1000);
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
