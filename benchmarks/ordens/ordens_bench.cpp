// The service-order benchmark program.
//   ordens_bench gera <folder> [orders] [lines]   makes ZAVOR.CDB there with every schema script and
//                                                 fills it
//   ordens_bench mede <folder> [runs]             times opening an order and saving its lines
// Each measure runs once before timing to warm the page cache, and each run takes another of the
// 50-line orders spread over the database.
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "QuantidadeLinha.h"
#include "ordens_bench.h"

#include "orders/AbaInsumosOs.h"
#include "orders/AbaPecasOs.h"
#include "orders/AbaServicosOs.h"
#include "orders/InsumosOs.h"
#include "orders/Os.h"
#include "orders/PecOs.h"
#include "orders/SqlLinhasOs.h"
#include "orders/SvcOs.h"
#include "services/LmbRevisao.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <functional>

namespace {
QTextStream saida(stdout);

// The service lines as the two services tabs read them: the own lines, then the outsourced ones.
QList<TLinhaSvOs> linhasServico(const TSvcOs& sv)
{
    return sv.Linhas(false) + sv.Linhas(true);
}

// The target of each whole measure, at the median.
constexpr double kAlvoMs = 100;
QString alvo(const TCronometragem& c)
{
    return Alvo(c, kAlvoMs);
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    const int nOs = SqlLinhasOs::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_TIP = 'OS'")).toInt();
    const int nPec = SqlLinhasOs::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS")).toInt();
    const int nSvc = SqlLinhasOs::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS")).toInt();
    if (nOs < kOrdensMedidas * 2) {
        saida << "no orders in " << pasta << Qt::endl;
        return 1;
    }
    saida << QStringLiteral("%1 orders, %2 product lines, %3 service lines; each run on another of %4 orders of 50 lines "
                            "(\"rows\" below: lines read, or 1 for a save that was stored)")
                 .arg(nOs)
                 .arg(nPec)
                 .arg(nSvc)
                 .arg(kOrdensMedidas)
          << Qt::endl;
    const auto chave = [&](int i) { return ChaveMedida(nOs, i % kOrdensMedidas); };

    // The order window's record and line classes, made once as the window makes them.
    TOs os(dm);
    TPecOs pc(dm, os);
    TSvcOs sv(dm, os);
    TInsumosOs ins(dm, os);
    pc.LeDireitos();

    // 1. Opening an order: the record, its product lines as TPecOs reads them, its service lines.
    {
        TFalhas f;
        QList<TLinhaSvOs> servicos;
        const TCronometragem c = Cronometra(rodadas, [&](int i) {
            if (!os.Abre(chave(i)))
                f.conta(QStringLiteral("order %1 not found").arg(chave(i)));
            pc.Abre();
            servicos = linhasServico(sv);
            const int n = static_cast<int>(pc.Linhas().size() + servicos.size());
            if (n != kLinhasMedidas)
                f.conta(QStringLiteral("order %1 has %2 lines").arg(chave(i)).arg(n));
            return n;
        });
        saida << LinhaCronometragem(QStringLiteral("opening a 50-line order (TOs::Abre, TPecOs::Abre, the service lines)"), c)
              << alvo(c) << f.texto() << Qt::endl;
        // Its parts, each alone on the same orders.
        const auto parte = [&](const QString& nome, const TCronometragem& c) {
            saida << LinhaCronometragem(QStringLiteral("  of which ") + nome, c) << Qt::endl;
        };
        parte(QStringLiteral("TOs::Abre"), Cronometra(rodadas, [&](int i) { return os.Abre(chave(i)) ? 1 : 0; }));
        int iProx = 0;
        os.Abre(chave(0));
        parte(QStringLiteral("TPecOs::Abre (product lines)"),
              Cronometra(
                  rodadas, [&](int) { return (pc.Abre(), static_cast<int>(pc.Linhas().size())); },
                  [&] { os.Abre(chave(++iProx)); }));
        iProx = 0;
        os.Abre(chave(0));
        parte(QStringLiteral("the service lines (TSvcOs::Linhas, own and outsourced)"),
              Cronometra(
                  rodadas, [&](int) { return static_cast<int>(linhasServico(sv).size()); }, [&] { os.Abre(chave(++iProx)); }));
        // Not in the opening above: the consumables tab's reading, which follows every change of the lines too.
        iProx = 0;
        os.Abre(chave(0));
        saida << LinhaCronometragem(QStringLiteral("also the consumables (TInsumosOs::Linhas)"),
                                    Cronometra(
                                        rodadas, [&](int) { return static_cast<int>(ins.Linhas().size()); },
                                        [&] { os.Abre(chave(++iProx)); }))
              << Qt::endl;
    }

    // 1b. The same opening as the window's tabs show it: each tab reads its lines and fills its
    // grid (shown offscreen), the consumables' tab included.
    {
        QWidget janela;
        auto* lay = new QVBoxLayout(&janela);
        auto* abaPc = new TAbaPecasOs(dm, os, &janela);
        auto* abaSv = new TAbaServicosOs(dm, os, false, &janela);
        auto* abaTer = new TAbaServicosOs(dm, os, true, &janela);
        auto* abaIns = new TAbaInsumosOs(dm, os, &janela);
        for (QWidget* w : {static_cast<QWidget*>(abaPc), static_cast<QWidget*>(abaSv), static_cast<QWidget*>(abaTer),
                           static_cast<QWidget*>(abaIns)})
            lay->addWidget(w);
        janela.show();
        QCoreApplication::processEvents();
        TFalhas f;
        const TCronometragem c = Cronometra(rodadas, [&](int i) {
            if (!os.Abre(chave(i)))
                f.conta(QStringLiteral("order %1 not found").arg(chave(i)));
            abaPc->Recarrega();
            abaSv->Recarrega();
            abaTer->Recarrega();
            abaIns->Recarrega();
            QCoreApplication::processEvents();
            const int n = abaPc->Modelo()->rowCount() + abaSv->Modelo()->rowCount() + abaTer->Modelo()->rowCount();
            // the free products grid and the own services grid keep a last row for typing a new line
            if (n < kLinhasMedidas)
                f.conta(QStringLiteral("order %1 shows %2 lines").arg(chave(i)).arg(n));
            return n;
        });
        saida << LinhaCronometragem(QStringLiteral("opening a 50-line order in the window's tabs (TOs::Abre, each tab's Recarrega, "
                                                   "the grids filled)"),
                                    c)
              << alvo(c) << f.texto() << Qt::endl;
        pc.Abre();
    }

    // A step of a save timed alone, over the orders one after another, each opened untimed.
    const auto parteSalvar = [&](const QString& nome, const std::function<int()>& passo) {
        int iProx = 0;
        const TCronometragem c = Cronometra(
            rodadas, [&](int) { return passo(); },
            [&] {
                os.Abre(chave(++iProx));
                pc.Abre();
            });
        saida << LinhaCronometragem(QStringLiteral("  of which ") + nome, c) << Qt::endl;
    };

    // 2. Saving one product line's quantity: TPecOs::Edita, Define, Salva (the checks, the post,
    // the stock triggers, RecalcOs and RecalcLiqPc), committed. The order is open beforehand, as
    // in the window; the next run's order is opened after each run, untimed.
    {
        TFalhas f;
        const TCronometragem c = CronometraQuantidadeLinha(dm, msg, pc, rodadas, [&](int i) { os.Abre(chave(i)); }, f);
        saida << LinhaCronometragem(QStringLiteral("saving one product line's quantity (TPecOs::Edita, Define, Salva), committed"),
                                    c)
              << alvo(c) << f.texto() << Qt::endl;
        // Its steps, each alone on an open order with nothing changed (what the save runs after
        // its post: the order's totals, the lines' net values and the lines read again).
        os.Abre(chave(0));
        pc.Abre();
        parteSalvar(QStringLiteral("TPecOs::Edita (the guards, the line compared with the stored one)"), [&] {
            const bool ok = !pc.Linhas().isEmpty() && pc.Edita(pc.Linhas().first().value(QStringLiteral("CM_COD_POS")).toInt());
            pc.Cancela();
            return ok ? 1 : 0;
        });
        parteSalvar(QStringLiteral("TOs::RecalcOs (the order's totals, posted and read again)"), [&] { return os.RecalcOs(), 1; });
        parteSalvar(QStringLiteral("TPecOs::RecalcLiqPc (net values, then the lines read again)"),
                    [&] { return (pc.RecalcLiqPc(), static_cast<int>(pc.Linhas().size())); });
    }

    // 3. The same for a service line: TSvcOs::IniciaEdicao and Posta with a new quantity (the
    // rules, the post, the consumables and commission triggers, the totals and net values).
    {
        TFalhas f;
        int iRun = 0;
        TLinhaSvOs linha;
        const auto prepara = [&] {
            os.Abre(chave(iRun));
            const QList<TLinhaSvOs> l = linhasServico(sv);
            linha = l.isEmpty() ? TLinhaSvOs() : sv.Le(l.first().iCodSos);
        };
        prepara();
        const TCronometragem c = Cronometra(
            rodadas,
            [&](int) {
                if (!sv.IniciaEdicao(linha))
                    return 0;
                const int q = linha.vQtd.toInt();
                linha.vQtd = q < 3 ? q + 1 : q - 1;
                linha.dValTot = linha.vQtd.toInt() * linha.dValSvs;
                return sv.Posta(linha) ? 1 : 0;
            },
            [&] {
                const TLinhaSvOs gravada = sv.Le(linha.iCodSos);
                if (gravada.vQtd.toInt() != linha.vQtd.toInt())
                    f.conta(QStringLiteral("line %1 holds %2, not %3").arg(linha.iCodSos).arg(gravada.vQtd.toInt()).arg(linha.vQtd.toInt()));
                if (!msg.ditas.isEmpty())
                    f.conta(Ditas(msg));
                ++iRun;
                prepara();
            });
        saida << LinhaCronometragem(QStringLiteral("saving one service line's quantity (TSvcOs::IniciaEdicao, Posta), committed"), c)
              << alvo(c) << f.texto() << Qt::endl;
        iRun = 0;
        prepara();
        parteSalvar(QStringLiteral("TSvcOs::IniciaEdicao (the line compared with the stored one)"),
                    [&] { return sv.IniciaEdicao(linha) ? 1 : 0; });
        parteSalvar(QStringLiteral("TOs::RecalcOs"), [&] { return os.RecalcOs(), 1; });
        parteSalvar(QStringLiteral("TSvcOs::RecalcLiqSv (net values)"), [&] { return sv.RecalcLiqSv(), 1; });
    }

    // 4. The revision reminder list as it opens ("Hoje e Atrasados", every customer) over the
    //    lines' reminders, and the login's count of the same; the date moves a day each run.
    {
        TLmbRevisao lmb(dm);
        const QDate hoje = dm.DataServidor();
        const int nLembretes = SqlLinhasOs::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM LMBREV")).toInt();
        saida << QStringLiteral("%1 reminders in LMBREV").arg(nLembretes) << Qt::endl;
        TLmbRevisao::TFiltro filtro;
        const TCronometragem c = Cronometra(rodadas, [&](int i) {
            filtro.hoje = hoje.addDays(-(i % 30));
            return static_cast<int>(lmb.Lista(filtro).size());
        });
        saida << LinhaCronometragem(QStringLiteral("the reminder list, \"Hoje e Atrasados\" (TLmbRevisao::Lista)"), c)
              << QStringLiteral("   (target: under 200 ms)") << Qt::endl;
        const TCronometragem n = Cronometra(rodadas, [&](int i) { return lmb.ContaVencidos(hoje.addDays(-(i % 30))) > 0 ? 1 : 0; });
        saida << LinhaCronometragem(QStringLiteral("the login's count of reminders due (TLmbRevisao::ContaVencidos)"), n)
              << QStringLiteral("   (target: under 200 ms)") << Qt::endl;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return ProgramaOrdens(argc, argv, QStringLiteral("ordens_bench"), mede);
}
