// The professionals register benchmark program.
//   profissionais_bench gera <folder> [professionals]   makes ZAVOR.CDB there: ten positions, the
//                                                       professionals saved through the register
//                                                       (their commission and disability rows) and
//                                                       their records written under drawn keys
//   profissionais_bench mede <folder> [runs]            times the three measures
// Each load run loads another professional spread over the codes; each keystroke run filters by
// another text; each save run saves another new professional. The first run of each warms the
// caches and is not counted.
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"

#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "pickers/SelProf.h"
#include "staff/CadProfissionais.h"
#include "ui/Aplicacao.h"
#include "ui/Cadastro.h"
#include "ui/Mensagens.h"

#include <QDate>
#include <QSqlQuery>
#include <QTextStream>

#include <stdexcept>

namespace {
QTextStream saida(stdout);

// Limits in milliseconds for the load, keystroke and save measures; mede hands each to Alvo beside
// its timing, and no run is stopped by them.
constexpr double kAlvoCargaMs = 50, kAlvoTeclaMs = 30, kAlvoGravaMs = 50;

// The first name turns with i and the surname with every tenth i, so the pairs repeat after 80;
// the number at the end keeps names distinct. For 95: nomes[5] and sobrenomes[9 % 8 = 1] give
// "PAULA SOUZA 95".
QString nome(int i)
{
    static const char* const nomes[] = {"JOAO", "MARIA", "PEDRO", "ANA", "CARLOS", "PAULA", "LUIS", "BRUNA", "RAFAEL", "TATIANA"};
    static const char* const sobrenomes[] = {"SILVA", "SOUZA", "OLIVEIRA", "SANTOS", "PEREIRA", "LIMA", "COSTA", "ALVES"};
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(nomes[i % 10]), QString::fromLatin1(sobrenomes[(i / 10) % 8])).arg(i);
}

// The positions are confirmed first because the professionals refer to their keys. Each
// professional is then saved through the register, and a second step adds eight rows under his
// code: two documents, two dependents, three salaries and one vacation. A refusal throws and ends
// the filling there.
int gera(const QString& pasta, int n)
{
    // Declared before the module that receives it, so it is destroyed after it.
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        throw std::runtime_error("no database");
    TDMPrincipal& p = *dm;
    QList<int> cargos;
    {
        TUnitOfWork u(p.DBAUTO());
        for (int i = 1; i <= 10; ++i) {
            const int k = p.Incrementa(QStringLiteral("TAB_CAD_CARGO"), QStringLiteral("CM_COD_CARGO"));
            Sql::Consulta(p.DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_CARGO (CM_COD_CARGO, CM_DESCRICAO, CM_PERC_ADIANT, CM_PERC_VT, CM_MES_DISSIDIO) "
                                      "VALUES (?, ?, 40, 6, 5)"),
                    {k, QStringLiteral("CARGO %1").arg(i)});
            // The drawn keys are kept, since nothing here guarantees they run from 1 to 10.
            cargos << k;
        }
        u.Confirma();
    }
    TCadProfissionais c(p);
    c.AbreRegistro();
    for (int i = 0; i < n; ++i) {
        c.Novo();
        c.DefineValor(QStringLiteral("CM_NOM_FUN"), nome(i));
        c.DefineValor(QStringLiteral("CM_APL_FUN"), QStringLiteral("AP%1").arg(i));
        // Professionals 0, 10, 20 share the first position; the salary rows below use the same
        // index, so the history agrees with the record.
        c.DefineValor(QStringLiteral("CM_COD_CARGO"), cargos[i % 10]);
        if (!c.Grava())
            throw std::runtime_error(("professional refused: " + Ditas(msg)).toStdString());
        // Read after Grava and before the next Novo, while the register still stands on the
        // professional just saved.
        const int f = c.Codigo();
        // One unit per professional, so his eight rows are confirmed together.
        TUnitOfWork u(p.DBAUTO());
        for (int d = 0; d < 2; ++d) {
            // The document number is the code followed by d: code 57 gives "570" and "571", so no
            // two rows share one.
            Sql::Consulta(p.DBAUTO(), QStringLiteral("INSERT INTO TAB_DOC_FUN (CM_COD_DOC_FUN, CM_COD_FUN, CM_TIP_DOC, CM_NUM_DOC, CM_DAT_EXPE) "
                                      "VALUES (?, ?, 'RG', ?, '2015-01-01')"),
                    {p.Incrementa(QStringLiteral("TAB_DOC_FUN"), QStringLiteral("CM_COD_DOC_FUN")), f, QStringLiteral("%1%2").arg(f).arg(d)});
            Sql::Consulta(p.DBAUTO(), QStringLiteral("INSERT INTO TAB_DEPENDENTES (CM_COD_DEPEND, CM_COD_FUN, CM_TIPO, CM_DAT_NASC) VALUES (?, ?, '03', ?)"),
                    {p.Incrementa(QStringLiteral("TAB_DEPENDENTES"), QStringLiteral("CM_COD_DEPEND")), f, QDate(2015 + d, 3, 1)});
        }
        // Three yearly steps: 1500 from January 2022, 1600 from 2023 and 1700 from 2024.
        for (int sal = 0; sal < 3; ++sal)
            Sql::Consulta(p.DBAUTO(), QStringLiteral("INSERT INTO TAB_HIST_SAL (CM_COD_HIST_SAL, CM_COD_FUN, CM_DATA_INI, CM_VALOR, CM_COD_CARGO) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                    {p.Incrementa(QStringLiteral("TAB_HIST_SAL"), QStringLiteral("CM_COD_HIST_SAL")), f, QDate(2022 + sal, 1, 1),
                     1500 + 100 * sal, cargos[i % 10]});
        Sql::Consulta(p.DBAUTO(), QStringLiteral("INSERT INTO TAB_FERIAS_AFAST (CM_COD_FERIAS, CM_COD_FUN, CM_DAT_INI, CM_DAT_FIM, CM_TIPO) "
                                  "VALUES (?, ?, '2024-01-02', '2024-01-31', 'FERIAS')"),
                {p.Incrementa(QStringLiteral("TAB_FERIAS_AFAST"), QStringLiteral("CM_COD_FERIAS")), f});
        u.Confirma();
        if ((i + 1) % 500 == 0)
            saida << (i + 1) << " professionals" << Qt::endl;
    }
    return 0;
}

// Saving is measured last because it adds professionals, which would lengthen the picker's lists
// and change what the other two measures work on.
int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        throw std::runtime_error("no database");
    TDMPrincipal& p = *dm;
    QList<int> codigos;
    {
        QSqlQuery q(p.DBAUTO());
        // The ascending order matters: the save measure takes the last entry as the highest code.
        q.exec(QStringLiteral("SELECT CM_COD_FUN FROM TAB_CAD_FUN ORDER BY 1"));
        while (q.next())
            codigos << q.value(0).toInt();
    }
    // An empty list would make the remainder in the load run divide by zero and leave last()
    // without an entry.
    if (codigos.isEmpty())
        throw std::runtime_error("no professionals");
    TCadProfissionais c(p);
    c.AbreRegistro();
    TFalhas fCarga;
    const TCronometragem carga = Cronometra(rodadas, [&](int i) {
        // Jumps about the list instead of reading neighbours: with 2000 codes, runs 0, 1 and 2
        // take indexes 0, 1919 and 1838. As 7919 is prime, every code comes up before one repeats,
        // unless the count is a multiple of it. The product fits an int up to run 271181.
        const int cod = codigos[(i * 7919) % codigos.size()];
        if (!c.Carrega(cod) || c.Codigo() != cod) {
            fCarga.conta(QStringLiteral("not loaded: %1").arg(cod));
            return 0;
        }
        // The sizes are cast to int so that this return has the same type as the 0 above, as a
        // lambda with a deduced type requires.
        return c.Documentos().QuantidadeGravada() + c.Dependentes().QuantidadeGravada() + c.Ferias().QuantidadeGravada() +
               c.Agendamentos().QuantidadeGravada() + c.Salarios().QuantidadeGravada() + c.Comissoes().QuantidadeGravada() +
               int(c.Deficiencias().size()) + int(c.Beneficios().size());
    });
    saida << QStringLiteral("%1 professionals").arg(codigos.size()) << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("loading a professional with all his tabs (TCadProfissionais::Carrega; rows: record rows)"),
                                carga)
          << Alvo(carga, kAlvoCargaMs) << fCarga.texto() << Qt::endl;

    TSelProf sel(p);
    static const char* const textos[] = {"J", "MA", "P", "AN", "C", "PA", "L", "BR", "R", "TA", "SI", "SOU", "OLI", "SANT"};
    const TCronometragem tecla = Cronometra(rodadas, [&](int i) {
        // With 14 texts and a flag that alternates, each text always meets the same flag: "J"
        // (runs 0, 14, 28) gets true, "MA" (runs 1, 15) gets false.
        return int(sel.Filtra(QString::fromLatin1(textos[i % 14]), i % 2 == 0).size());
    });
    saida << LinhaCronometragem(QStringLiteral("a picker keystroke (TSelProf::Filtra, \"Começa Com\" and \"Tem\"; rows: professionals listed)"),
                                tecla)
          << Alvo(tecla, kAlvoTeclaMs) << Qt::endl;

    // Numbers the new names past the highest code found: if that is 2000, run 0 saves "NOVO 2001"
    // and run 1 "NOVO 2002".
    const int base = codigos.last() + 1;
    TFalhas fGrava;
    const TCronometragem grava = Cronometra(rodadas, [&](int i) {
        c.Novo();
        c.DefineValor(QStringLiteral("CM_NOM_FUN"), QStringLiteral("NOVO %1").arg(base + i));
        c.DefineValor(QStringLiteral("CM_APL_FUN"), QStringLiteral("NV%1").arg(base + i));
        if (!c.Grava()) {
            fGrava.conta(QStringLiteral("refused: ") + Ditas(msg));
            // Drops the refused record so that the next run's Novo does not start on top of it.
            c.Cancela();
            return 0;
        }
        // A fixed 15, the record plus the 9 and 5 rows named in the label; it is not counted from
        // the database.
        return 1 + 9 + 5;
    });
    saida << LinhaCronometragem(QStringLiteral("saving a new professional with his 9 commission and 5 disability rows (TCadProfissionais::Grava)"),
                                grava)
          << Alvo(grava, kAlvoGravaMs) << fGrava.texto() << Qt::endl;
    // Prints what the register said during any of the three measures, even when no run failed.
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Both functions report failure by throwing and otherwise return 0.
    return GeraMede<TAplicacao>(argc, argv, QStringLiteral("profissionais_bench gera <folder> [professionals] | mede <folder> [runs]"),
                                gera, 2000, mede, 31);
}
