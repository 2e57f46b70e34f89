#include "maintenance/Migracoes.h"

#include "access/Utilitarios.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/FbApi.h"
#include "maintenance/Backup.h"
#include "maintenance/FrmArquivoEmUso.h"
#include "maintenance/FrmAtuMatrizICMS.h"
#include "maintenance/FrmAvisoManutencao.h"
#include "maintenance/FrmManutCriaFatura.h"
#include "maintenance/FrmMigracao.h"
#include "maintenance/FrmMigraComissoes.h"
#include "maintenance/FrmMigraVeiculos.h"
#include "maintenance/FrmMigracaoFinanc.h"
#include "maintenance/MigraArquivos.h"
#include "maintenance/MigraComissoes.h"
#include "maintenance/MigraFatura.h"
#include "maintenance/MigraFinanc.h"
#include "maintenance/MigraVeiculos.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <type_traits>

namespace {

// A group's own window, shown modal with the pending steps.
template <class TJanela>
bool migExecutaEm(TDMPrincipal& p, const TPassosMigracao& passos, QWidget* pai, QString& erro)
{
    TJanela w(p, pai);
    if constexpr (std::is_same_v<TJanela, TFrmManutCriaFatura>)
        w.bAvisaFim = false;
    return Migracoes::ExecutaPassos(p, passos, w, erro);
}

std::vector<TGrupoMigracao> migGruposIniciais()
{
    std::vector<TGrupoMigracao> g;
    g.push_back({s("FATURA"), s("ATUALIZAÇÃO - 2014.09.08-A"), &PassosMigracaoFatura, TAvisoMigracao::Nenhum, {},
                 &migExecutaEm<TFrmManutCriaFatura>});
    g.push_back({s("FINANCEIRO"), s("MIGRAÇÃO DO FINANCEIRO"), &PassosMigracaoFinanc, TAvisoMigracao::Financeiro, {},
                 &migExecutaEm<TFrmMigracaoFinanc>});
    g.push_back({s("COMISSOES"), s("MIGRAÇÃO DE COMISSÕES"), &PassosMigracaoComissoes, TAvisoMigracao::Comissoes, {},
                 &migExecutaEm<TFrmMigraComissoes>});
    g.push_back({s("VEICULOS"), s("MIGRAÇÃO DE VEÍCULOS"), &PassosMigracaoVeiculos, TAvisoMigracao::Nenhum, {},
                 &migExecutaEm<TFrmMigraVeiculos>});
    // The shipped tables and files, over the older copies, in the plain window.
    g.push_back({s("ARQUIVOS"), s("ATUALIZAÇÃO DE TABELAS E ARQUIVOS"), &PassosMigracaoArquivos, TAvisoMigracao::Nenhum, {}, {}});
    return g;
}

// The maintenance log line (TAB_LOG_MANUT) of what a step tells.
void migRegistraManut(TDMPrincipal& p, const QString& texto)
{
    try {
        TUtilitarios(p, {}).RegistraManut(texto);
    } catch (const std::exception&) {
        // The line is a record for the support; the migration does not stop for it.
    }
}

const QString kMigTrava = QStringLiteral("UPDATE TAB_MIGRACAO_TRAVA SET CM_INICIO = CURRENT_TIMESTAMP WHERE CM_COD = 0");

void migGaranteLinhaTrava(TDMPrincipal& p)
{
    // Made once, committed on its own: two runs making it inside their lock transactions would
    // refuse one of them as a duplicate instead of a lock to wait for.
    QSqlQuery q(p.DBAUTO());
    q.exec(s("INSERT INTO TAB_MIGRACAO_TRAVA (CM_COD, CM_ESTACAO, CM_INICIO) SELECT 0, NULL, NULL FROM RDB$DATABASE "
             "WHERE NOT EXISTS (SELECT 1 FROM TAB_MIGRACAO_TRAVA WHERE CM_COD = 0)"));
}

std::unique_ptr<fb::TTransacaoPropria> migTransacaoDaTrava(TDMPrincipal& p)
{
    QSqlDatabase db = p.DBAUTO();
    return std::make_unique<fb::TTransacaoPropria>(db.databaseName(), fb::Credenciais{db.userName(), db.password()}, 1);
}

} // namespace

namespace Migracoes {

std::function<void(TDMPrincipal&)> RetornaExecutavelAnterior;

std::vector<TGrupoMigracao>& Grupos()
{
    static std::vector<TGrupoMigracao> grupos = migGruposIniciais();
    return grupos;
}

TRegistroGrupo::TRegistroGrupo(TGrupoMigracao grupo) : m_nome(grupo.sNome), m_antes(Grupos())
{
    auto& g = Grupos();
    g.erase(std::remove_if(g.begin(), g.end(), [this](const TGrupoMigracao& x) { return x.sNome == m_nome; }), g.end());
    g.insert(g.begin(), std::move(grupo));
}

TRegistroGrupo::~TRegistroGrupo()
{
    Grupos() = m_antes;
}

// ---- markers ----------------------------------------------------------------------------------

QString MarcaGrupo(const QString& sGrupo)
{
    return QStringLiteral("GRUPO ") + sGrupo;
}

bool Feito(TDMPrincipal& p, const QString& sPasso)
{
    QSqlQuery q(p.DBAUTO());
    q.prepare(s("SELECT 1 FROM TAB_MIGRACAO_FEITA WHERE CM_NOM_PASSO = ?"));
    q.addBindValue(sPasso.left(60));
    if (!q.exec())
        throw TErroBanco(q.lastError().databaseText());
    return q.next();
}

void MarcaFeito(TDMPrincipal& p, const QString& sPasso)
{
    QSqlQuery q(p.DBAUTO());
    // A marker already there (a run elsewhere that ended first) stays as it was.
    q.prepare(s("UPDATE OR INSERT INTO TAB_MIGRACAO_FEITA (CM_NOM_PASSO, CM_DAT_HOR, CM_ESTACAO, CM_USUARIO) "
                "VALUES (?, CURRENT_TIMESTAMP, ?, ?) MATCHING (CM_NOM_PASSO)"));
    q.addBindValue(sPasso.left(60));
    q.addBindValue(p.sNomePC.left(60));
    q.addBindValue(p.sLogado.left(150));
    if (!q.exec())
        throw TErroBanco(q.lastError().databaseText());
}

std::vector<TPendente> Pendentes(TDMPrincipal& p)
{
    std::vector<TPendente> r;
    for (const TGrupoMigracao& g : Grupos()) {
        if (!g.passos || Feito(p, MarcaGrupo(g.sNome)))
            continue;
        TPendente pend{&g, {}};
        for (TPassoMigracao& passo : g.passos()) {
            if (!Feito(p, passo.sNome) && passo.precisa && passo.precisa(p))
                pend.passos.push_back(std::move(passo));
        }
        if (!pend.passos.empty())
            r.push_back(std::move(pend));
    }
    return r;
}

bool ExecutaPassos(TDMPrincipal& p, const TPassosMigracao& passos, TFrmMigracao& janela, QString& erro)
{
    // A step a run elsewhere finished meanwhile is not run again.
    TPassosMigracao devidos;
    for (const TPassoMigracao& passo : passos)
        if (!Feito(p, passo.sNome))
            devidos.push_back(passo);
    janela.DefinePassos(std::move(devidos));
    janela.aoConcluir = [&p](const TPassoMigracao& passo) {
        MarcaFeito(p, passo.sNome);
        migRegistraManut(p, (s("MIGROU ") + passo.sNome).left(70));
    };
    if (janela.exec() == QDialog::Accepted)
        return true;
    erro = janela.sErro.isEmpty() ? s("a migração foi interrompida") : janela.sErro;
    migRegistraManut(p, (s("FALHOU ") + erro).left(70));
    return false;
}

// ---- the lock -------------------------------------------------------------------------------------

TTravaMigracao::TTravaMigracao(TDMPrincipal& p)
{
    migGaranteLinhaTrava(p);
    m_transacao = migTransacaoDaTrava(p);
    m_obtida = m_transacao->Executa(kMigTrava);
}

TTravaMigracao::~TTravaMigracao() = default; // rolled back with its connection: the row is free again

bool EmAndamento(TDMPrincipal& p)
{
    migGaranteLinhaTrava(p);
    // A look that could not be taken is no maintenance: the start is refused all the same, with
    // what went wrong, so that the user opens the program again instead of waiting for the server.
    const auto semResposta = [](const std::exception& e) {
        return TErroBanco(kSemRespostaTrava + QLatin1Char('\r') + QString::fromUtf8(e.what()).trimmed());
    };
    std::unique_ptr<fb::TTransacaoPropria> t;
    try {
        t = migTransacaoDaTrava(p);
    } catch (const std::exception& e) {
        throw semResposta(e);
    }
    // Each station's start holds the row for an instant while it looks, the server's run for as
    // long as it lasts: a look that meets the row held is taken again before the start is refused.
    for (int i = 0; i < kOlharesTrava; ++i) {
        try {
            // Taken: nobody holds it (rolled back as it goes).
            if (t->Executa(kMigTrava))
                return false;
        } catch (const std::exception& e) {
            throw semResposta(e);
        }
    }
    return true;
}

QStringList Valida(TDMPrincipal& p)
{
    TBackup b(p);
    QSqlDatabase db = p.DBAUTO();
    try {
        return fb::Valida(b.ServidorBanco(), b.ArquivoBanco(), fb::Credenciais{db.userName(), db.password()});
    } catch (const std::exception& e) {
        return {QString::fromUtf8(e.what())};
    }
}

// ---- the run at the start -------------------------------------------------------------------------

namespace {

// One warning, approved or not; the previous executable put back when not.
bool migAprova(TDMPrincipal& p, QWidget* pai, TAvisoMigracao aviso)
{
    TFrmAvisoManutencao w(p, pai);
    w.bFinanceiro = aviso == TAvisoMigracao::Financeiro;
    w.bComissoes = aviso == TAvisoMigracao::Comissoes;
    w.exec();
    if (!w.bProblemas)
        return true;
    p.RegistraLOG(s("MANUTENCAO"), s("NAO AUTORIZOU A MANUTENCAO"));
    if (RetornaExecutavelAnterior)
        RetornaExecutavelAnterior(p);
    return false;
}

bool migFalha(TDMPrincipal& p, const QString& texto)
{
    p.Mensagens().Aviso(texto, kAviso);
    return false;
}

} // namespace

bool NaAbertura(TDMPrincipal& p, QWidget* pai)
{
    // A run without windows cannot ask anyone: the next ordinary start migrates.
    if (p.bScriptsOnly)
        return true;
    std::vector<TPendente> pendentes;
    try {
        // A station never migrates; while the server does, it stays out.
        if (p.bEstacao && EmAndamento(p))
            return migFalha(p, kEmAndamento);
        pendentes = Pendentes(p);
    } catch (const TErroBanco& e) {
        return migFalha(p, e.Mensagem());
    }
    if (pendentes.empty())
        return true;
    if (p.bEstacao)
        return migFalha(p, kNoServidor);

    // Nothing is touched on a model the steps do not know.
    for (const TPendente& pend : pendentes) {
        QString motivo;
        if (pend.grupo->conhece && !pend.grupo->conhece(p, motivo)) {
            p.RegistraLOG(s("MANUTENCAO"), (s("MODELO DESCONHECIDO ") + pend.grupo->sNome).left(100));
            return migFalha(p, motivo);
        }
    }

    // The warnings, each once, in their order.
    for (TAvisoMigracao aviso : {TAvisoMigracao::Financeiro, TAvisoMigracao::Comissoes}) {
        const bool devido = std::any_of(pendentes.begin(), pendentes.end(),
                                        [aviso](const TPendente& x) { return x.grupo->aviso == aviso; });
        if (devido && !migAprova(p, pai, aviso))
            return false;
    }

    auto trava = std::make_unique<TTravaMigracao>(p);
    if (!trava->Obtida())
        return migFalha(p, kEmAndamento);
    // No station may be working on the rows being moved.
    if (!p.bEmbarcado && TFrmArquivoEmUso::OutrasConexoes(p) != 0)
        return migFalha(p, s("O banco de dados está em uso em outro computador.\r"
                          "Feche o programa nas estações e abra o sistema novamente para executar a manutenção."));

    QString copia;
    if (!TBackup(p).CopiaBD(&copia))
        return migFalha(p, kSemCopia);
    migRegistraManut(p, (s("COPIA ") + copia.section(QLatin1Char('/'), -1)).left(70));

    for (const TPendente& pend : pendentes) {
        QString erro;
        bool ok = false;
        try {
            if (pend.grupo->executa) {
                ok = pend.grupo->executa(p, pend.passos, pai, erro);
            } else {
                TFrmMigracao janela(p, pend.grupo->sTitulo, pai);
                ok = ExecutaPassos(p, pend.passos, janela, erro);
            }
        } catch (const TErroBanco& e) {
            erro = e.Mensagem();
        }
        if (!ok) {
            p.RegistraLOG(s("MANUTENCAO"), (s("FALHOU ") + erro).left(100));
            return migFalha(p, s("A manutenção do banco de dados não terminou:\r%1\r\rO banco de dados foi copiado antes em %2. "
                              "Entre em contato com o suporte.")
                                .arg(erro, copia));
        }
        MarcaFeito(p, MarcaGrupo(pend.grupo->sNome));
    }

    // The default ICMS matrix comes with the new model, asked once.
    if (!Feito(p, kMarcaMatrizICMS)) {
        TFrmAtuMatrizICMS icms(p, pai);
        icms.exec();
        MarcaFeito(p, kMarcaMatrizICMS);
    }

    // The validation passes over a row still held: the lock goes first (the stations find the
    // migration done from here on).
    trava.reset();
    const QStringList falhas = Valida(p);
    if (!falhas.isEmpty()) {
        for (const QString& f : falhas)
            migRegistraManut(p, (s("VALIDACAO ") + f).left(70));
        p.RegistraLOG(s("MANUTENCAO"), s("VALIDACAO APONTOU FALHAS"));
        return migFalha(p, s("A verificação do banco de dados após a manutenção apontou falhas:\r%1\r\r"
                          "Entre em contato com o suporte.")
                            .arg(falhas.mid(0, 5).join(QLatin1Char('\r'))));
    }
    p.Mensagens().Informacao(kConcluido, kAviso);
    return true;
}

// ---- the re-migration ---------------------------------------------------------------------------

bool LiberaReMigracao(TDMPrincipal& p)
{
    const bool direito = p.iCodLogado > 0 ? PodeAutorizarManutencao(p, p.iCodLogado) : p.UsuarioSistema();
    if (!direito && !p.ConfirmaSenhaInt())
        return false;
    if (!p.bEmbarcado && TFrmArquivoEmUso::OutrasConexoes(p) != 0) {
        p.Mensagens().Aviso(kReMigracaoEstacoes, kAviso);
        return false;
    }
    QString copia;
    if (!TBackup(p).CopiaBD(&copia)) {
        p.Mensagens().Aviso(kSemCopia, kAviso);
        return false;
    }
    migRegistraManut(p, (s("RE-MIGRACAO COPIA ") + copia.section(QLatin1Char('/'), -1)).left(70));
    return true;
}

} // namespace Migracoes
