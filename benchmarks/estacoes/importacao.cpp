// The server PC importing a supplier's catalogue while the stations sell. From the server PC's
// installation, a moment after the stations start, a layout of eight fields ("CSV": description,
// applications, maker's code, maker, group, purchase and sale price, unit) and a file of
// kLinhasImportacao lines are written, then "Importar" runs as the import window runs it: the
// restore point (the services backup into import.fbk through the server), the pending import
// recorded, and the run in its chunks, "replace all" answered to the existing-product question.
// Every line but one is a new product of a code of its own; the one in the middle is the common
// product every station sells, with its own description and prices, so the replace rule writes
// it while its stock moves. One line of the import's file:
//   IMPORTA <ms> OK|FALHA <read> <imported> <not imported> <restore point ms> <messages>
// The check (ConfereImportacao) finds the run ended, every line one product (each new code on
// exactly one product, the common product's stock left to the sales), and no pending import.
//
// The stock recalculation the window opens after an import is not run here: the server PC's
// recalculation stage (recalculo.cpp) runs "Recalcular Estoque" while the stations sell.
#include "estacoes_bench.h"

#include "context/DMPrincipal.h"
#include "core/Codificacao.h"
#include "database/Sql.h"
#include "maintenance/BaixaLyt.h"
#include "imports/Importacao.h"
#include "imports/PontoRestauracao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace Estacoes {

namespace {

const QString kModelo = QStringLiteral("CATALOGO ESTACOES");

QString codigoImportado(int i) { return QStringLiteral("IMP-%1").arg(i, 5, 10, QLatin1Char('0')); }

// The common product's line, in the middle of the file.
int linhaComum() { return kLinhasImportacao / 2; }

QString linha(int i)
{
    if (i == linhaComum())
        return QStringLiteral("%1;;%2;;;%3;%3;UN").arg(DescricaoComum(), kCodigoComum, QString::number(kPrecoComum, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    return QStringLiteral("PECA IMPORTADA %1;GOL 1.0 2008 A 2012, VOYAGE %2;%3;FABRICANTE %4;GRUPO %5;%6,%7;%8,00;PC")
        .arg(i)
        .arg(i % 97)
        .arg(codigoImportado(i))
        .arg(i % 40)
        .arg(i % 25)
        .arg(10 + i % 300)
        .arg(i % 100, 2, 10, QLatin1Char('0'))
        .arg(20 + i % 500);
}

struct TRespondeTodas : IRetornoImportacao {
    int Pergunta(const TPecaPergunta&, const TPecaPergunta&) override { return 4; }
};

} // namespace

int ImportacaoServidor(const QString& raiz, const QString& arquivo)
{
    TArquivoEstacao saida(arquivo);
    TMensagensRoteiro msg;
    const std::unique_ptr<TDMPrincipal> pdm = AbreNoServidor(raiz, msg, saida);
    if (!pdm)
        return 1;
    TDMPrincipal& dm = *pdm;
    QSqlDatabase db = dm.DBAUTO();
    // The layout, as "Novo layout" saves it; a statement the server's restart cut short is run
    // again (it kept nothing).
    const auto repete = [](auto f) { return RepeteAposCorte(QStringLiteral("layout"), f); };
    const int lyt = repete([&] { return dm.Incrementa(QStringLiteral("TAB_CAD_LYT"), QStringLiteral("CM_COD_LYT")); });
    repete([&] {
        return Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_CAD_LYT (CM_COD_LYT, CM_NOM_LYT, CM_TAB_NAM, CM_TIP_LYT, CM_ATU_PRE) "
                                                "VALUES (?, ?, 'PROD', 'CSV', 'N')"),
                             {lyt, kModelo});
    });
    const char* campos[] = {"CM_DES_PROD", "CM_APL_ICA", "CM_COD_FOR", "CM_COD_FAB", "CM_COD_GRP", "CM_VAL_CMP", "CM_VAL_VND", "CM_UNI_DAD"};
    for (int i = 0; i < 8; ++i) {
        const int iCodOut = repete([&] { return dm.Incrementa(QStringLiteral("TAB_LAY_OUT"), QStringLiteral("CM_COD_OUT")); });
        repete([&] {
            return Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_LAY_OUT (CM_COD_OUT, CM_COD_LYT, CM_CAM_PO, CM_POS_INI) VALUES (?, ?, ?, ?)"),
                                 {iCodOut, lyt, QString::fromLatin1(campos[i]), i + 1});
        });
    }
    const QString catalogo = QDir(PastaServidor(raiz)).filePath(QStringLiteral("catalogo.csv"));
    {
        QFile f(catalogo);
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("could not write the catalogue");
        for (int i = 1; i <= kLinhasImportacao; ++i)
            f.write(Codificacao::ParaWindows1252(linha(i)) + "\r\n");
    }
    // The stations are at their sales by then.
    QThread::msleep(5000);

    TLayoutImportacao layout;
    if (!repete([&] { return TLayoutImportacao::Le(db, kModelo, layout); }))
        throw std::runtime_error("the layout was not read back");
    QElapsedTimer t;
    qint64 msPonto = 0;
    TImportacao::TResultado r;
    // An import the server's restart cut short is taken up as the import window takes up a
    // pending one: from the line after the last chunk committed, with the answer given for all;
    // cut before its pending row was written, it runs again from the start.
    for (int vez = 0;; ++vez) {
        t.start();
        QString erro;
        r = TImportacao::TResultado();
        msg.ditas.clear();
        try {
            TImportacaoPendente pend;
            TImportacao imp(dm, layout);
            TRespondeTodas retorno;
            if (vez > 0 && TImportacaoPendente::Le(dm, pend)) {
                r = imp.Executa(catalogo, retorno, pend.iLinha, pend.iRespostaTodas);
                // Every line before it was read and imported by the run the restart cut.
                r.iLidos += pend.iLinha;
                r.iImportados += pend.iLinha;
            } else if (PontoRestauracao::Gera(dm, erro)) {
                msPonto = t.elapsed();
                BaixaLyt::RegistraImportacao(dm, layout.sNome, catalogo);
                r = imp.Executa(catalogo, retorno);
            } else {
                r.sErro = erro;
            }
        } catch (const std::exception& e) {
            r.bOk = false;
            r.sErro = QString::fromUtf8(e.what());
        }
        const QString texto = r.sErro + QStringLiteral(" ") + msg.Textos().join(QStringLiteral(" / "));
        if (r.bOk || vez >= kRepeticoesAposCorte || !CortadoNoServico(texto))
            break;
        saida.linha({QStringLiteral("REPETE"), QStringLiteral("importa"), texto});
        PausaAposCorte();
    }
    saida.linha({QStringLiteral("IMPORTA"), QString::number(t.elapsed()), r.bOk ? QStringLiteral("OK") : QStringLiteral("FALHA"),
                 QString::number(r.iLidos), QString::number(r.iImportados), QString::number(r.iNaoImportados), QString::number(msPonto),
                 r.sErro + QStringLiteral(" ") + msg.Textos().join(QStringLiteral(" / "))});
    return r.bOk ? 0 : 1;
}

QStringList ConfereImportacao(QSqlDatabase db, const QString& raiz)
{
    QStringList linhas;
    const auto resultado = [&](const QString& o, const QString& esperado, const QString& achado, bool ok) {
        linhas << QStringLiteral("%1 %2 %3 %4").arg(o, -58).arg(esperado, 14).arg(achado, 14).arg(ok ? QStringLiteral("  ok") : QStringLiteral("  FAILED"));
    };
    QFile f(ArquivoImportacao(raiz));
    QStringList c;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& bruta : f.readAll().split('\n'))
            if (bruta.startsWith("IMPORTA\t"))
                c = QString::fromUtf8(bruta).split(QLatin1Char('\t'));
    const QString linhasTxt = QString::number(kLinhasImportacao);
    resultado(QStringLiteral("catalogue imported on the server PC while stations sold"), linhasTxt + QStringLiteral(" lines"),
              c.isEmpty() ? QStringLiteral("no file") : c.value(2) + QLatin1Char(' ') + c.value(4), c.value(2) == QLatin1String("OK")
                  && c.value(3) == linhasTxt && c.value(4) == linhasTxt && c.value(5) == QLatin1String("0"));
    if (!c.isEmpty() && c.value(2) != QLatin1String("OK"))
        linhas << QStringLiteral("    ") + c.value(7);
    if (!c.isEmpty())
        linhas << QStringLiteral("    import %1 ms (restore point %2 ms of it), %3 lines read, %4 imported, %5 not")
                      .arg(c.value(1), c.value(6), c.value(3), c.value(4), c.value(5));
    // Each new code on exactly one product, and no product of a code the file does not have.
    QSqlQuery q = Consulta(db, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CM_COD_FOR), MIN(CM_COD_FOR), MAX(CM_COD_FOR) "
                                              "FROM TAB_CAD_PROD WHERE CM_COD_FOR STARTING WITH 'IMP-'"));
    q.next();
    const int novos = kLinhasImportacao - 1;
    const bool ok = q.value(0).toInt() == novos && q.value(1).toInt() == novos && q.value(2).toString() == codigoImportado(1)
                    && q.value(3).toString() == codigoImportado(kLinhasImportacao);
    resultado(QStringLiteral("  each new line exactly one product of its code"), QString::number(novos), q.value(0).toString(), ok);
    q.finish();
    // The common product replaced once: one product of its code, with its description and price.
    QSqlQuery comum = Consulta(db, QStringLiteral("SELECT COUNT(*), MIN(CM_DES_PROD), MIN(CM_VAL_VND) FROM TAB_CAD_PROD WHERE CM_COD_FOR = ?"),
                               {kCodigoComum});
    comum.next();
    resultado(QStringLiteral("  the common product's line replaced it, one product"), QStringLiteral("1"), comum.value(0).toString(),
              comum.value(0).toInt() == 1 && comum.value(1).toString() == DescricaoComum()
                  && qRound64(comum.value(2).toDouble() * 100) == qRound64(kPrecoComum * 100));
    comum.finish();
    QSqlQuery pendente = Consulta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_AUX_IMPT"));
    pendente.next();
    resultado(QStringLiteral("  no pending import left"), QStringLiteral("0"), pendente.value(0).toString(), pendente.value(0).toInt() == 0);
    return linhas;
}

} // namespace Estacoes
