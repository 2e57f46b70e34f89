// The purchase-entry benchmark program.
//   entradas_bench gera <folder>                  makes ZAVOR.CDB there with the products
//                                                 benchmark's catalogue
//   entradas_bench mede <folder> [runs] [lines]   times saving entries of that many lines
// Each run types a new entry of distinct products picked at random over the whole catalogue, with
// conversions on some lines and every header amount spread over the lines, and saves it; the second
// measure saves that entry again after one line's quantity changed. The entries are deleted after
// their run, untimed, so every run saves onto the same stock.
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"
#include "../produtos/produtos_bench.h"

#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"
#include "database/Sql.h"
#include "stock/EntradaCompra.h"

#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <vector>

namespace {
QTextStream saida(stdout);

struct TProduto {
    int iCodEst;
    QString sCodFor, sDes, sUni;
};

std::vector<TProduto> catalogo(TDMPrincipal& dm)
{
    std::vector<TProduto> v;
    QSqlQuery q = Sql::Consulta(dm.DBAUTO(), QStringLiteral("SELECT CM_COD_EST, CM_COD_FOR, CM_DES_PROD, CM_UNI_DAD "
                                                            "FROM TAB_CAD_PROD WHERE CM_COD_EST > 0"));
    while (q.next())
        v.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return v;
}

TEntradaCompra digita(const std::vector<TProduto>& produtos, int nLinhas, QRandomGenerator& sorte, int run)
{
    TEntradaCompra e;
    e.sNrNf = QString::number(100000 + run);
    e.dDatNf = QDate::currentDate();
    e.sForNec = QStringLiteral("DISTRIBUIDORA DE AUTOPECAS BENCH LTDA");
    e.iFrete = TCentavos::DeCentavos(15090);
    e.iSeguro = TCentavos::DeCentavos(2345);
    e.iOutros = TCentavos::DeCentavos(1234);
    e.iIcmsSt = TCentavos::DeCentavos(8765);
    e.iDesconto = TCentavos::DeCentavos(4321);
    QSet<int> usados;
    while (e.linhas.size() < nLinhas) {
        const TProduto& p = produtos[sorte.bounded(static_cast<quint32>(produtos.size()))];
        if (usados.contains(p.iCodEst))
            continue;
        usados.insert(p.iCodEst);
        TLinhaEntrada l;
        l.iCodEst = p.iCodEst;
        l.sCodPec = p.sCodFor;
        l.sDesIte = p.sDes;
        l.sUniDad = p.sUni;
        l.sUniDadEntr = p.sUni;
        // One line in four comes in boxes of 12.
        if (e.linhas.size() % 4 == 3) {
            l.sUniDadEntr = QStringLiteral("CX");
            l.dQtdConv = 12;
        }
        l.dQtdEntr = 1 + sorte.bounded(24);
        l.dValUni = (100 + sorte.bounded(99900)) / 100.0;
        e.linhas << l;
    }
    e.Rateia();
    return e;
}

int mede(const QString& pasta, int rodadas, int nLinhas)
{
    TMensagensConsole msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    const std::vector<TProduto> produtos = catalogo(*modulo);
    if (static_cast<int>(produtos.size()) < nLinhas * 2) {
        saida << "the catalogue has only " << produtos.size() << " products" << Qt::endl;
        return 1;
    }
    QRandomGenerator sorte(20261217);
    std::vector<TEntradaCompra> salvas;

    const TCronometragem nova = Cronometra(
        rodadas,
        [&](int i) {
            TEntradaCompra e = digita(produtos, nLinhas, sorte, i);
            e.Salva(*modulo);
            salvas.push_back(std::move(e));
            return 1.0;
        },
        [] {});
    int i = 0;
    const TCronometragem alterada = Cronometra(
        rodadas,
        [&](int) {
            TEntradaCompra& e = salvas[static_cast<size_t>(i++ % salvas.size())];
            e.linhas[e.linhas.size() / 2].dQtdEntr += 1;
            e.Rateia();
            e.Salva(*modulo);
            return 1.0;
        },
        [] {});
    for (const TEntradaCompra& e : salvas)
        TEntradaCompra::Exclui(*modulo, e.iCodNf);
    const QString extra = QStringLiteral(", %1 lines, %2 products").arg(nLinhas).arg(produtos.size());
    saida << LinhaCronometragem(QStringLiteral("new entry saved"), nova, extra) << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("entry saved again after a line changed"), alterada, extra) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const auto n = [&](int i, int padrao) { return a.size() > i && a.at(i).toInt() > 0 ? a.at(i).toInt() : padrao; };
    try {
        if (a.size() >= 3 && a.at(1) == QLatin1String("gera"))
            return GeraProdutos(a.at(2), TTamanhos{}, saida);
        if (a.size() >= 3 && a.at(1) == QLatin1String("mede"))
            return mede(a.at(2), n(3, 31), n(4, 100));
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
    saida << "usage: entradas_bench gera <folder> | mede <folder> [runs] [lines]" << Qt::endl;
    return 2;
}
