/*
 * Runs the maintenance jobs whose flags the caller ticked, in one fixed order, and stops at the
 * first one that fails. Each flag maps to a job with two captions and a function, held either in
 * the table built here or in a second one that higher layers fill through Registra. Executa first
 * refuses the run if a flag has no job, then walks Ordem(), shows the captions, calls the function
 * and collects the flags done and their row counts. The two jobs behind the safety copy also need
 * the CopiaSeguranca hook set, or they count as not available.
 */
#include "products/MotorManut.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Manut.h"
#include "products/Localizacoes.h"
#include "products/ManutArquivos.h"
#include "products/ManutCadastros.h"
#include "products/ManutCarteira.h"
#include "products/ManutComissoes.h"
#include "products/ManutRecebimentos.h"
#include "products/ManutEstoque.h"

#include <QHash>

#include <functional>
#include <type_traits>

namespace {

using TProgresso = std::function<void(int, int)>;

// A job this build has: its captions and what it runs, answering the rows it changed (-1 for a job
// that does not count them).
struct TJob {
    using TExecuta = std::function<int(TDMPrincipal&, const TManutTributos::TParametros&, const TProgresso&)>;
    // Only the pointers are kept, so the texts must outlive the tables, as string literals do.
    // Executa reads them as UTF-8, which matters for captions with accents such as "Verif.
    // Comissões...".
    const char* sFazendo = "";
    const char* sAssunto = ""; // "" leaves the subject of the job before
    TExecuta executa;

    // QHash::value() builds a default TJob when a key is absent, so the type needs this
    // constructor beside the template one. Such a job has an empty executa and must not be called;
    // the check at the top of Executa keeps that from happening.
    TJob() = default;
    template <class F>
    TJob(const char* fazendo, const char* assunto, F job) : sFazendo(fazendo), sAssunto(assunto)
    {
        // Jobs come in two shapes, returning a count or nothing, and this wrapper gives both the
        // same int signature. The test uses const F& because the captured copy is const inside the
        // lambda. With if constexpr only the matching branch is compiled, as int(job(...)) would
        // not compile for a void job.
        executa = [job](TDMPrincipal& p, const TManutTributos::TParametros& par, const TProgresso& pr) -> int {
            if constexpr (std::is_void_v<std::invoke_result_t<const F&, TDMPrincipal&, const TManutTributos::TParametros&,
                                                              const TProgresso&>>) {
                job(p, par, pr);
                return -1;
            } else {
                return int(job(p, par, pr));
            }
        };
    }
};

// A job that is a method of one of the job classes, made over the main module (or, for the
// stock jobs, over its connection) for the run.
template <class TClasse>
auto metodo(int (TClasse::*job)(const TProgresso&))
{
    // The choice is made at compile time from the class's constructors: one that accepts
    // TDMPrincipal& gets the main module, any other must accept what DBAUTO() returns. A class
    // that accepts both gets the main module. The object lives for one call, so nothing kept in
    // its fields passes from one job to the next.
    return [job](TDMPrincipal& p, const TManutTributos::TParametros&, const TProgresso& pr) {
        if constexpr (std::is_constructible_v<TClasse, TDMPrincipal&>) {
            TClasse c(p);
            return (c.*job)(pr);
        } else {
            TClasse c(p.DBAUTO());
            return (c.*job)(pr);
        }
    };
}

// The jobs registered by higher layers at start.
QHash<QString, TJob>& externos()
{
    // Being local to the function, the table is built at the first call, so a Registra made during
    // another file's static initialisation finds it ready.
    static QHash<QString, TJob> t;
    return t;
}

// The table is built once, at first use, and shared by every TMotorManut. Its functions therefore
// hold no main module or parameters of their own; both are handed in at each run.
const QHash<QString, TJob>& jobs()
{
    static const QHash<QString, TJob> tabela = [] {
        QHash<QString, TJob> t;
        for (const auto& d : TManutTributos::Tarefas()) {
            // Copied out of d because the lambda stays in the table long after the loop variable
            // is gone.
            const auto tarefa = d.tarefa;
            t.insert(QString::fromLatin1(d.sFlag),
                     TJob{d.sFazendo, d.sAssunto, [tarefa](TDMPrincipal& p, const TManutTributos::TParametros& par, const TProgresso& pr) {
                              return TManutTributos(p).Executa(tarefa, par, pr);
                          }});
        }
        // insert() replaces an entry with the same key, so a flag repeated here would silently
        // take the place of the earlier job, including one from the loop above.
        t.insert(s("bRecalcDespEntrada"), TJob{"Entradas", "Verificando...", metodo(&TManutEstoque::RecalcDespEntrada)});
        t.insert(s("bVerificaBaixaEstoque"), TJob{"Reservados", "Verificando...", metodo(&TManutEstoque::VerificaBaixaEstoque)});
        t.insert(s("bDataSaiItemVnd"), TJob{"Prod. Venda", "Datas...", metodo(&TManutEstoque::DataSaiItemVnd)});
        t.insert(s("bCalcFatorConv"), TJob{"Produtos", "Entradas...", metodo(&TManutEstoque::CalcFatorConv)});
        // Flags are compared with case, so the small "r" has to be the same here, in Ordem() and
        // in the caller's list.
        t.insert(s("brecalcProd"), TJob{"Produtos", "Recal Prod.", metodo(&TManutEstoque::RecalcProdutos)});
        t.insert(s("bManut"), TJob{"Recalc. Estoque...", "", metodo(&TManutEstoque::Manut)});
        t.insert(s("bAjustaCarteira"), TJob{"Ajustando", "CARTEIRAS", metodo(&TManutCarteira::AjustaCarteira)});
        t.insert(s("bPgtDplNaoMigrados"), TJob{"Verificando Carteiras.", "Não migradas...",
                                                 [](TDMPrincipal& p, const auto&, const TProgresso& pr) {
                                                     return TManutCarteira(p).PgtDplNaoMigrados(pr);
                                                 }});
        t.insert(s("bComissaoRepetida"), TJob{"Verif. Comissões...", "", metodo(&TManutComissoes::ComissaoRepetida)});
        t.insert(s("bRecalcComissao"), TJob{"Recalc Comissões...", "", metodo(&TManutComissoes::RecalcComissao)});
        t.insert(s("bCriaComissTotaldosServicos"),
                 TJob{"Tipos de comissão...", "", metodo(&TManutComissoes::CriaComissTotaldosServicos)});
        t.insert(s("bRemovAcentosCategDescr"), TJob{"Verificando...", "", metodo(&TManutCadastros::RemovAcentosCategDescr)});
        t.insert(s("bMigraAplicacaoSimples"), TJob{"Migrando Aplicações...", "", metodo(&TManutCadastros::MigraAplicacaoSimples)});
        t.insert(s("bNovoCadFun"), TJob{"Cad. Profissionais", "", metodo(&TManutCadastros::NovoCadFun)});
        t.insert(s("bRelancaTarifaJurosBoleto"), TJob{"", "", metodo(&TManutRecebimentos::RelancaTarifaJurosBoleto)});
        t.insert(s("bBancoCtaPgtVnd"), TJob{"Verificando...", "", metodo(&TManutRecebimentos::BancoCtaPgtVnd)});
        t.insert(s("bValesApagados"), TJob{"Verif. Vales", "", metodo(&TManutRecebimentos::ValesApagados)});
        t.insert(s("bDesfazTrocoMigracao"), TJob{"Verificando Trocos", "em dinheiro...", metodo(&TManutRecebimentos::DesfazTrocoMigracao)});
        t.insert(s("bPgtCliVndErrado"), TJob{"Ajustando", "pagamentos...", metodo(&TManutRecebimentos::PgtCliVndErrado)});
        t.insert(s("bRecalcSinal"), TJob{"Recalculando", "Sinais...", metodo(&TManutRecebimentos::RecalcSinal)});
        t.insert(s("bVerificaQuitadas"), TJob{"OS/Vendas", "Verificando...", metodo(&TManutRecebimentos::VerificaQuitadas)});
        // Jobs that delete or repost payments: the safety copy first; without it nothing runs.
        const auto comCopia = [](int (TManutRecebimentos::*job)(const TManutRecebimentos::Progresso&)) {
            return [job](TDMPrincipal& p, const TManutTributos::TParametros&, const TProgresso& pr) {
                // The hook is read when the job runs, not when the table is built, so it may be
                // set after the first use of jobs(). Testing it for empty first avoids calling an
                // empty std::function. Each job makes its own copy: a run with both flags calls
                // the hook twice.
                if (!TMotorManut::CopiaSeguranca() || !TMotorManut::CopiaSeguranca()(p))
                    throw TErroBanco(s("Não foi possivel fazer a cópia do banco de dados. Tente novamente."));
                TManutRecebimentos r(p);
                return (r.*job)(pr);
            };
        };
        t.insert(s("bPgtSemFatura"), TJob{"Verif. Recebimentos...", "", comCopia(&TManutRecebimentos::PgtSemFatura)});
        t.insert(s("bVerificaRecebimentos"), TJob{"Verif. Recebimentos", "", comCopia(&TManutRecebimentos::VerificaRecebimentos)});
        t.insert(s("bAtuNFSEINI"), TJob{"Manut. NFS-E", "", metodo(&TManutArquivos::AtuNFSEINI)});
        t.insert(s("bAtualizaRave"), TJob{"Manut. Relatórios", "", metodo(&TManutArquivos::AtualizaRave)});
        t.insert(s("bReCriaCEST"), TJob{"Atualizando CEST...", "", metodo(&TManutArquivos::ReCriaCEST)});
        t.insert(s("bFGMAISS"), TJob{"Municipios FGMAISS", "", metodo(&TManutArquivos::FGMAISS)});
        t.insert(s("bAjustaChkPer"), TJob{"Manut. CheckList", "", [](TDMPrincipal& p, const auto&, const TProgresso& pr) {
                                              return TManut(p.DBAUTO()).AjustaChkPer(pr);
                                          }});
        t.insert(s("bMudaCodPcOS"), TJob{"Alterando códigos", "", [](TDMPrincipal& p, const auto&, const TProgresso& pr) {
                                             return TManut(p.DBAUTO()).MudaCodPcOS(pr);
                                         }});
        t.insert(s("bZeroNaVersao"), TJob{"Verif. Versões...", "", [](TDMPrincipal& p, const auto&, const TProgresso& pr) {
                                              // The log call comes before the job, so it is made
                                              // even when the job then throws.
                                              p.RegistraLOG(s("Manut Verif Versões"), QString());
                                              return TManut(p.DBAUTO()).ZeroNaVersao(pr);
                                          }});
        t.insert(s("bOSSemNumero"), TJob{"Apagando OS sem número...", "", [](TDMPrincipal& p, const auto&, const TProgresso& pr) {
                                             return TManut(p.DBAUTO()).OSSemNumero(pr);
                                         }});
        t.insert(s("bRecalcValLiqItemVnd"), TJob{"Prod. Venda", "Verificando...", [](TDMPrincipal& p, const auto&, const TProgresso& pr) {
                                                     return TManut(p.DBAUTO()).RecalcValLiqItemVnd(pr);
                                                 }});
        t.insert(s("bApagaOsNula"), TJob{"Manut. OS...", "", [](TDMPrincipal& p, const auto&, const TProgresso& pr) {
                                             return TManut(p.DBAUTO()).ApagaOsNula(pr);
                                         }});
        t.insert(s("bDatas"), TJob{"Manut. de datas", "", [](TDMPrincipal& p, const auto&, const TProgresso& pr) {
                                       return TManut(p.DBAUTO()).Datas(pr);
                                   }});
        t.insert(s("bLocalizacao"), TJob{"Cad. Localização", "", [](TDMPrincipal& p, const auto&, const TProgresso& pr) {
                                             return TLocalizacoes(p).ConverteParaLocalizacoes(pr);
                                         }});
        // TManut is given only the connection here, so the numbering of the main module,
        // Incrementa, is passed in as a callback. It holds p by reference and is good only during
        // this call.
        t.insert(s("bCtrEftFinVnd"), TJob{"Manut. Orc Venda...", "", [](TDMPrincipal& p, const auto&, const TProgresso& pr) {
                                              return TManut(p.DBAUTO()).CtrEftFinVnd(
                                                  [&p](const QString& tab, const QString& campo) { return p.Incrementa(tab, campo); }, pr);
                                          }});
        return t;
    }();
    return tabela;
}

} // namespace

// A new job needs its flag in this list as well as in a table, because Executa goes through this
// list to find what to run. The position sets when it runs in relation to the others.
const QStringList& TMotorManut::Ordem()
{
    static const QStringList ordem = {
        s("bRelancaTarifaJurosBoleto"), s("bMigraAplicacaoSimples"), s("bZeroNaVersao"), s("bOSSemNumero"),
        s("bPgtSemFatura"), s("bComissaoRepetida"), s("bRecalcComissao"), s("bReCriaCEST"), s("bBancoCtaPgtVnd"),
        s("bAtuSchemasNFESP"), s("bAtuSchemasNFE"), s("bRemovAcentosCategDescr"), s("bValesApagados"),
        s("bVerificaRecebimentos"), s("bFGMAISS"), s("bNovoCadFun"), s("bAjustaCarteira"), s("bICMSSATPadrao"),
        s("bICMSNFCEPadrao"), s("bDesfazTrocoMigracao"), s("bPgtCliVndErrado"), s("bRecalcSinal"),
        s("bRecalcValLiqItemVnd"), s("bRecalcDespEntrada"), s("bVerificaBaixaEstoque"), s("bVerificaQuitadas"),
        s("bPgtDplNaoMigrados"), s("bDataSaiItemVnd"), s("bCalcFatorConv"), s("bAtualizaSchemasNFE"), s("brecalcProd"),
        s("bTribProd"), s("bISSQN"), s("bTribSV"), s("bPISPadraoSV"), s("bPISSTPadraoSV"), s("bCOFINSPadraoSV"),
        s("bCOFINSSTPadraoSV"), s("bDesmarcaPISPadraoSV"), s("bDesmarcaPISSTPadraoSV"), s("bDesmarcaCOFINSPadraoSV"),
        s("bDesmarcaCOFINSSTPadraoSV"), s("bCarregaTrib"), s("bDefOrigem"), s("bCFOPPadraoSV"), s("bCFOPPadrao"),
        s("bdesmarcarCFOPPadrao"), s("bCFOP"), s("bRemoveCFOPpadrao"), s("bRemoveCFOP"), s("bAltCFOP"),
        s("bDesmarcaIPIPadrao"), s("bIPIPadrao"), s("bPISPadrao"), s("bPISSTPadrao"), s("bCOFINSPadrao"),
        s("bCOFINSSTPadrao"), s("bDesmarcaPISPadrao"), s("bDesmarcaPISSTPadrao"), s("bDesmarcaCOFINSPadrao"),
        s("bDesmarcaCOFINSSTPadrao"), s("bICMSUF"), s("bAtuNFSEINI"), s("bAtualizaRave"), s("bAjustaChkPer"),
        s("bMudaCodPcOS"), s("bCriaComissTotaldosServicos"), s("bApagaOsNula"), s("bDatas"), s("bManut"),
        // The program's own repairs, after the system's.
        s("bLocalizacao"), s("bCtrEftFinVnd"),
    };
    return ordem;
}

// Returned by reference so that the program can assign the function that makes the copy. It
// answers true when the copy was made; false keeps the job from starting.
std::function<bool(TDMPrincipal&)>& TMotorManut::CopiaSeguranca()
{
    static std::function<bool(TDMPrincipal&)> copia;
    return copia;
}

bool TMotorManut::Disponivel(const QString& sFlag)
{
    // Both flags are in the table whether or not the hook is set, so they must be answered before
    // the lookup below, which would say yes for them.
    if (sFlag == QLatin1String("bPgtSemFatura") || sFlag == QLatin1String("bVerificaRecebimentos"))
        return bool(CopiaSeguranca());
    return jobs().contains(sFlag) || externos().contains(sFlag);
}

// The wrapper returns nothing, so a job registered here is reported with -1 rows. Registering a
// flag again replaces the earlier job, but a flag that jobs() already has keeps the built-in one,
// since Executa looks there first.
void TMotorManut::Registra(const QString& sFlag, const char* sFazendo, const char* sAssunto, TJobExterno job)
{
    externos().insert(sFlag, TJob{sFazendo, sAssunto, [job](TDMPrincipal& p, const TManutTributos::TParametros&, const TProgresso& pr) {
                                      job(p, pr);
                                  }});
}

// The main module is kept by reference and must outlive this object. The parameters are kept by
// value and go unchanged to every job of the run.
TMotorManut::TMotorManut(TDMPrincipal& principal, TManutTributos::TParametros par) : m_p(principal), m_par(std::move(par)) {}

TMotorManut::TResultado TMotorManut::Executa(const QStringList& asFlags, IProgressoManut& progresso)
{
    TResultado r;
    // A flag with no job here refuses the whole run before anything is written.
    for (const QString& f : asFlags) {
        // One unavailable flag stops the others too: with bDatas and an unknown flag ticked,
        // bDatas does not run either.
        if (!Disponivel(f)) {
            r.bOk = false;
            r.bAviso = true;
            r.sFalhou = f;
            r.sErro = s("Função não disponível nesta versão do programa.");
            return r;
        }
    }
    // Holds progresso by reference, so a job must not keep this function after it returns.
    const TProgresso passo = [&progresso](int feitos, int total) { progresso.Passo(feitos, total); };
    // Walking Ordem() instead of asFlags makes the caller's order and repeats irrelevant: bManut,
    // bDatas, bManut runs bDatas, then bManut, once each.
    for (const QString& f : Ordem()) {
        if (!asFlags.contains(f))
            continue;
        const TJob job = jobs().contains(f) ? jobs().value(f) : externos().value(f);
        progresso.Fazendo(QString::fromUtf8(job.sFazendo), QString::fromUtf8(job.sAssunto));
        int alteradas = -1;
        // Handlers are tried from top to bottom, so the general std::exception must stay last or
        // it could take the errors meant for the two above. Those two set bAviso and show their
        // own text; the general one leaves bAviso alone.
        try {
            alteradas = job.executa(m_p, m_par, passo);
        } catch (const TErroParametroManut& e) {
            r.bAviso = true;
            r.sErro = e.Mensagem();
        } catch (const TErroQuantidadeItemNF& e) {
            r.bAviso = true;
            r.sErro = QString::fromUtf8(e.what());
        } catch (const std::exception& e) {
            r.sErro = s("Nada foi alterado.\r") + QString::fromUtf8(e.what());
        }
        if (!r.sErro.isEmpty()) {
            // Jobs finished earlier stay listed in r. If bOSSemNumero fails after bZeroNaVersao,
            // asFeitas holds bZeroNaVersao, sFalhou holds bOSSemNumero, and a ticked bPgtSemFatura
            // is not started.
            r.bOk = false;
            r.sFalhou = f;
            return r;
        }
        // The two lists grow together, so aiAlteradas[i] belongs to asFeitas[i].
        r.asFeitas << f;
        r.aiAlteradas << alteradas;
    }
    return r;
}
