// Times the bulk tax work on the catalogue of benchmarks/produtos.sh: an IBPT file of N lines
// read, checked and loaded into TAB_NCM_IBPT in one unit of work (target under 3 s for 20,000
// lines), then the job bCarregaTrib over every product (target under 60 s for 200,000). The
// products get NCM codes drawn from the file's (most of them its own eight digits, some a shorter
// prefix, some none known) and an origin, once, before the timing.
#include "../comum/Principal.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "ui/Mensagens.h"
#include "taxes/ManutTributos.h"
#include "taxes/TabIBPT.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTextStream>

namespace {

QTextStream saida(stdout);

QString ncmDaLinha(int i)
{
    return QStringLiteral("%1").arg(10000000 + i * 4373 % 89999999, 8, 10, QLatin1Char('0'));
}

QByteArray arquivoIBPT(int linhas)
{
    QByteArray r = TTabIBPT::kCabecalho.toLatin1() + "\r\n";
    for (int i = 1; i <= linhas; ++i) {
        // Every tenth line a service record (type 1), skipped by the load.
        const char* tipo = i % 10 == 0 ? "1" : "0";
        r += ncmDaLinha(i).toLatin1() + ";;" + tipo + ";Descri\xe7\xe3o da mercadoria n\xfamero " + QByteArray::number(i)
            + " com pe\xe7" "as e acess\xf3rios.;" + QByteArray::number(4 + i % 9) + "." + QByteArray::number(i % 100)
            + ";" + QByteArray::number(6 + i % 11) + ".15;" + QByteArray::number(i % 19) + ".00;0.00;01/01/2017;30/06/2017;"
            "W7m9E1;17.1.A;IBPT\r\n";
    }
    return r;
}

// The products' NCM and origin, drawn from the file's codes (the script gives each run a fresh
// copy of the catalogue).
void preparaProdutos(TDMPrincipal& dm, int linhas)
{
    QList<int> chaves;
    QSqlQuery q(dm.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_EST FROM TAB_CAD_PROD"));
    while (q.next())
        chaves << q.value(0).toInt();
    TUnitOfWork uow(dm.DBAUTO());
    QSqlQuery u(dm.DBAUTO());
    u.prepare(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_NCM = ?, CM_ORI_GEM = ? WHERE CM_COD_EST = ?"));
    QRandomGenerator g(17);
    for (int cod : chaves) {
        const int sorte = static_cast<int>(g.bounded(100));
        QString ncm = ncmDaLinha(1 + static_cast<int>(g.bounded(linhas)));
        if (sorte < 10)
            ncm = ncm.left(6); // a prefix
        else if (sorte < 15)
            ncm = QStringLiteral("99999999"); // none known
        u.bindValue(0, ncm);
        u.bindValue(1, QString::number(g.bounded(9)));
        u.bindValue(2, cod);
        Executa(u);
    }
    uow.Confirma();
}

int mede(const QString& pasta, int linhas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo) {
        saida << "could not open " << pasta << Qt::endl;
        return 1;
    }
    TDMPrincipal& dm = *modulo;
    preparaProdutos(dm, linhas);
    const QByteArray bytes = arquivoIBPT(linhas);

    QElapsedTimer t;
    t.start();
    const TTabIBPT::TLeitura leitura = TTabIBPT::Le(bytes);
    if (!leitura.sErro.isEmpty()) {
        saida << "the file was refused: " << leitura.sErro << Qt::endl;
        return 1;
    }
    TTabIBPT(dm).Substitui(leitura);
    saida << QStringLiteral("IBPT load, %1 lines (%2 records): %3 ms (target under 3000 ms)")
                 .arg(linhas)
                 .arg(leitura.linhas.size())
                 .arg(t.elapsed())
          << Qt::endl;

    t.restart();
    TManutTributos manut(dm);
    const int escritos = manut.Executa(TManutTributos::TTarefa::CarregaTrib, {});
    QSqlQuery total(dm.DBAUTO());
    Executa(total, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD"));
    total.next();
    saida << QStringLiteral("bCarregaTrib over %1 products (%2 written): %3 ms (target under 60000 ms)")
                 .arg(total.value(0).toInt())
                 .arg(escritos)
                 .arg(t.elapsed())
          << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return GeraMede(
        argc, argv, QStringLiteral("tributos_bench mede <folder> [IBPT lines]"),
        [](const QString&, int) {
            saida << "the catalogue is made by produtos_bench gera" << Qt::endl;
            return 2;
        },
        20000, mede, 20000);
}
