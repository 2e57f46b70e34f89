#include "maintenance/MigraArquivos.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "products/ManutArquivos.h"
#include "products/MotorManut.h"

namespace {

// The engine's captions and steps onto the migration window's bar; its lines go to the log.
class TProgressoPasso : public IProgressoManut {
public:
    explicit TProgressoPasso(const TProgressoMigracao& p) : m_p(p) {}
    void Fazendo(const QString& sFazendo, const QString&) override
    {
        if (m_p.informa)
            m_p.informa(sFazendo);
    }
    void Passo(int feitos, int total) override
    {
        if (total != m_total && m_p.defineMaximo)
            m_p.defineMaximo(total);
        m_total = total;
        if (m_p.avanca)
            m_p.avanca(feitos);
    }

private:
    const TProgressoMigracao& m_p;
    int m_total = -1;
};

TPassoMigracao passo(const char* sNome, const char* sFlag, std::function<bool(TDMPrincipal&)> precisa)
{
    const QString flag = s(sFlag);
    return {s(sNome), std::move(precisa), [flag](TDMPrincipal& p, const TProgressoMigracao& prog, QString& erro) {
                TProgressoPasso progresso(prog);
                const TMotorManut::TResultado r = TMotorManut(p).Executa({flag}, progresso);
                if (!r.bOk)
                    erro = r.sErro;
                return r.bOk;
            }};
}

bool sempre(TDMPrincipal&)
{
    return true;
}

} // namespace

TPassosMigracao PassosMigracaoArquivos()
{
    // In the engine's run order.
    TPassosMigracao passos;
    passos.push_back(passo("ARQUIVOS CEST", "bReCriaCEST", [](TDMPrincipal& p) {
        if (!TManutArquivos::TemArquivo(s("CEST.TXT")))
            return false;
        const QSqlDatabase db = p.DBAUTO();
        if (!Sql::ExisteTabela(db, s("TAB_CEST")))
            return true;
        return Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_CEST")).toInt() < 1000;
    }));
    passos.push_back(passo("ARQUIVOS SCHEMAS NFSE SP", "bAtuSchemasNFESP", &sempre));
    passos.push_back(passo("ARQUIVOS SCHEMAS NFE", "bAtuSchemasNFE", &sempre));
    passos.push_back(passo("ARQUIVOS FGMAISS", "bFGMAISS", [](TDMPrincipal&) { return TManutArquivos::TemArquivo(s("FGMAISS.TXT")); }));
    return passos;
}
