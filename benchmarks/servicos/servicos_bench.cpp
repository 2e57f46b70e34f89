// The services benchmark program.
//   servicos_bench gera <folder> [services] [supplies] [vehicle links] [prices]   makes ZAVOR.CDB
//                                                          there with every schema script and fills it
//   servicos_bench mede <folder> [runs] [text]             times the finder's searches
//   servicos_bench planos <folder> [text]                  prints the plan of each list
// With a text, only the measures whose name holds it (in any case) run. A search's time is its
// statement plus the first screen of its list, as the user sees it; each one runs once before
// timing to warm the page cache.
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"
#include "servicos_bench.h"

#include "pickers/PesqServGeral.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {
QTextStream saida(stdout);

// Texts users type, taken from the rows.
struct TAmostras {
    QStringList prefixos; // the start of a name: its first two words ("TROCA DE", "ALINHAMENTO E")
    QStringList longos;   // a longer start, as far as the part ("TROCA DE PASTILHAS")
    QStringList palavras; // a word from inside a name ("PASTILHAS", "CABECOTE")
    QStringList codigos;  // the start of a code ("FRE-001")
    QStringList digitos;  // digits inside a code ("0123")
    QStringList veiculos; // a model's first word ("GOL")
    bool vazia() const
    {
        return prefixos.isEmpty() || longos.isEmpty() || palavras.isEmpty() || codigos.isEmpty() || digitos.isEmpty();
    }
};

TAmostras amostras(TDMPrincipal& dm)
{
    TAmostras a;
    QSqlQuery q(dm.DBAUTO());
    q.exec(QStringLiteral("SELECT FIRST 300 CM_NOM_SV, CM_COD_SVS FROM TAB_CAD_SV WHERE MOD(CM_COD_SV, 61) = 0 "
                          "AND (CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN')"));
    while (q.next()) {
        const QStringList w = q.value(0).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        a.prefixos << w.mid(0, 2).join(QLatin1Char(' '));
        a.longos << w.mid(0, 3).join(QLatin1Char(' '));
        for (const QString& p : w.mid(1))
            if (p.size() >= 5) {
                a.palavras << p;
                break;
            }
        const QString cod = q.value(1).toString();
        a.codigos << cod.left(7);
        a.digitos << cod.right(4);
    }
    q.exec(QStringLiteral("SELECT FIRST 100 CM_VEC FROM TAB_CAD_VEC WHERE MOD(CM_COD_VEC, 3) = 0"));
    while (q.next())
        a.veiculos << q.value(0).toString().section(QLatin1Char(' '), 0, 0);
    return a;
}

struct TTextos {
    QStringList lista;
    QString operator()(int i) const { return lista.at(i % lista.size()); }
};

struct TMedida {
    QString nome;
    std::function<int(int)> roda;
    std::function<QString(int)> texto;
};

// What the grid shows of a list: the rows of its first screen, every column.
constexpr int kLinhasVisiveis = 20;
int primeiraTela(const QAbstractItemModel& m)
{
    const int linhas = qMin(kLinhasVisiveis, m.rowCount());
    for (int l = 0; l < linhas; ++l)
        for (int c = 0; c < m.columnCount(); ++c)
            (void)m.data(m.index(l, c));
    return m.rowCount();
}

QString Descreve(const QSqlQuery& q)
{
    QStringList valores;
    for (const QVariant& v : q.boundValues())
        valores << v.toString();
    return q.lastQuery() + QStringLiteral("\n  values: ") + valores.join(QStringLiteral(" | ")) + QStringLiteral("\n  ")
           + PlanoDe(q);
}

int medeOuPlaneja(const QString& pasta, int rodadas, bool bPlanos, const QString& sFiltro)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    const TAmostras a = amostras(dm);
    if (a.vazia()) {
        saida << "no services in " << pasta << Qt::endl;
        return 1;
    }
    TPesqServGeral pesq(dm);
    TModeloServicos modelo;
    std::vector<TMedida> medidas;
    using M = TPesqServGeral::TModoTexto;
    // As the service order opens it: inactive ones listed (the box's default), no type, no order.
    const auto busca = [&](const QString& nome, M modo, TTextos textos, bool bVeiculo, bool bTerceiros,
                           bool bInativos = true) {
        const TTextos veiculos{a.veiculos};
        medidas.push_back({nome, [&, modo, textos, veiculos, bVeiculo, bTerceiros, bInativos](int i) {
                               pesq.bTerceiros = bTerceiros;
                               TPesqServGeral::TFiltro f;
                               f.modo = modo;
                               f.sTexto = textos(i);
                               f.bInativos = bInativos;
                               f.bFiltraVeiculo = bVeiculo;
                               f.sVeiculo = bVeiculo ? veiculos(i) : QString();
                               pesq.Filtra(f, modelo);
                               return primeiraTela(modelo);
                           },
                           textos});
    };
    const TTextos prefixo{a.prefixos}, longo{a.longos}, palavra{a.palavras}, codigo{a.codigos}, digitos{a.digitos},
        vazio{{QString()}};
    for (bool bVeiculo : {false, true}) {
        const QString v = bVeiculo ? QStringLiteral(", vehicle filter") : QString();
        busca(QStringLiteral("\"Inicia com\", name start (two words)") + v, M::IniciaCom, prefixo, bVeiculo, false);
        busca(QStringLiteral("\"Inicia com\", name start (three words)") + v, M::IniciaCom, longo, bVeiculo, false);
        busca(QStringLiteral("\"Tem\", a word of the name") + v, M::Tem, palavra, bVeiculo, false);
        busca(QStringLiteral("\"Inicia com\", code start") + v, M::IniciaCom, codigo, bVeiculo, false);
        busca(QStringLiteral("\"Tem\", digits of the code") + v, M::Tem, digitos, bVeiculo, false);
        busca(QStringLiteral("blank text (as the window opens)") + v, M::IniciaCom, vazio, bVeiculo, false);
    }
    busca(QStringLiteral("\"Inicia com\", name start (two words), without inactive ones"), M::IniciaCom, prefixo, false,
          false, false);
    busca(QStringLiteral("outsourced, \"Inicia com\", name start (two words)"), M::IniciaCom, prefixo, false, true);
    busca(QStringLiteral("outsourced, \"Tem\", a word of the name"), M::Tem, palavra, false, true);
    busca(QStringLiteral("outsourced, \"Inicia com\", code start"), M::IniciaCom, codigo, false, true);
    busca(QStringLiteral("outsourced, blank text"), M::IniciaCom, vazio, false, true);
    for (const TMedida& m : medidas) {
        if (!m.nome.contains(sFiltro, Qt::CaseInsensitive))
            continue;
        try {
            if (bPlanos) {
                m.roda(0);
                saida << m.nome << "\n  " << Descreve(modelo.query()) << Qt::endl;
                continue;
            }
            const TCronometragem c = Cronometra(rodadas, m.roda);
            saida << LinhaCronometragem(m.nome, c, QStringLiteral(", slowest \"%1\"").arg(m.texto(c.iMaisLenta)))
                  << Qt::endl;
        } catch (const std::exception& e) {
            saida << m.nome << ": failed: " << e.what() << Qt::endl;
        }
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const auto n = [&](int i, int padrao) { return a.size() > i ? a.at(i).toInt() : padrao; };
    if (a.size() >= 3 && a.at(1) == QLatin1String("gera")) {
        TTamanhosServicos t;
        t.iServicos = n(3, t.iServicos);
        t.iInsumos = n(4, t.iInsumos);
        t.iVeiculos = n(5, t.iVeiculos);
        t.iPrecos = n(6, t.iPrecos);
        return GeraServicos(a.at(2), t, saida);
    }
    if (a.size() >= 3 && a.at(1) == QLatin1String("mede"))
        return medeOuPlaneja(a.at(2), n(3, 31), false, a.value(4));
    if (a.size() >= 3 && a.at(1) == QLatin1String("planos"))
        return medeOuPlaneja(a.at(2), 0, true, a.value(3));
    saida << "usage: servicos_bench gera <folder> [services] [supplies] [vehicle links] [prices] | mede <folder> [runs] "
             "[text] | planos <folder> [text]"
          << Qt::endl;
    return 2;
}
