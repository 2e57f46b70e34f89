#include "products/GrpSubGrp.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {

const char* const kMsgChave = "Não foi possível salvar o registro. Tente novamente.";

// Statements that stand or fall together (the codes cleared from products and the rows deleted),
// each taking the code at every placeholder, in one transaction.
void executaJuntos(TDMPrincipal& p, const QStringList& sqls, int iCodigo)
{
    TUnitOfWork uow(p.DBAUTO());
    QSqlQuery q(p.DBAUTO());
    for (const QString& sql : sqls) {
        q.prepare(sql);
        for (int i = sql.count(QLatin1Char('?')); i > 0; --i)
            q.addBindValue(iCodigo);
        Executa(q);
    }
    uow.Confirma();
}

} // namespace

namespace GrpSubGrp {

QString Normaliza(const QString& sTexto)
{
    return Texto::RemoveAcento(Texto::LimpaString(sTexto.trimmed())).toUpper().trimmed();
}

} // namespace GrpSubGrp

TGrpSubGrp::TGrpSubGrp(TDMPrincipal& principal, QObject* parent)
    : QObject(parent), m_p(principal),
      m_grp(principal, TDefCadastro{s("TAB_GRP_PROD"), s("CM_COD_GRP"), {s("CM_DES_GRP")}, s("CM_DES_GRP")}),
      m_sub(principal, TDefCadastro{s("TAB_SUB_GRP"), s("CM_COD_SUB"), {s("CM_DES_SUB"), s("CM_COD_GRP")}, QString(),
                                    s("CM_COD_GRP = :GRP"), {{s("GRP"), -1}}})
{
    const QString msgGrp = s("Descrição do grupo deve ser preenchida.");
    m_grp.Obrigatorio(s("CM_DES_GRP"), msgGrp);
    m_grp.AntesDeSalvar = [msgGrp](TCadastro& c) {
        const QString d = GrpSubGrp::Normaliza(c.Valor(s("CM_DES_GRP")).toString());
        c.DefineValor(s("CM_DES_GRP"), d);
        // A text of punctuation alone would be stored empty.
        return d.isEmpty() ? msgGrp : QString();
    };
    m_grp.SemRepetir(s("CM_DES_GRP"), s("Esse grupo ja foi cadastrado. O programa não permite grupos com descrição repetida."));
    m_grp.MsgChave = s(kMsgChave);
    m_grp.MsgErroBanco = s(kMsgChave);
    m_grp.PerguntaFechar = s("Deseja salvar as alterações nos grupos?");

    m_sub.Obrigatorio(s("CM_DES_SUB"), s("Descrição do subgrupo deve ser preenchida."));
    m_sub.AntesDeSalvar = [this](TCadastro& c) { return antesDeSalvarSubgrupo(c); };
    m_sub.MsgChave = s(kMsgChave);
    m_sub.MsgErroBanco = s(kMsgChave);
    m_sub.PerguntaFechar = s("Deseja salvar as alterações nos subgrupos?");

    // The subgroup list follows the current group, however it became current.
    connect(&m_grp, &TCadastro::EstadoMudou, this, [this] {
        if (m_grp.Chave() != m_grupoAberto)
            AbreSubgrupos();
    });
}

QString TGrpSubGrp::antesDeSalvarSubgrupo(TCadastro& c)
{
    const QString d = GrpSubGrp::Normaliza(c.Valor(s("CM_DES_SUB")).toString());
    c.DefineValor(s("CM_DES_SUB"), d);
    if (d.isEmpty())
        return s("Descrição do subgrupo deve ser preenchida.");
    const int grupo = m_grp.Chave();
    // Without a stored group the row would belong to none.
    if (grupo <= 0)
        return s(kMsgChave);
    if (!bColando) {
        QSqlQuery q(m_p.DBAUTO());
        const bool novo = c.Estado() == TEstadoCadastro::Inserindo;
        q.prepare(s("SELECT COUNT(*) FROM TAB_SUB_GRP WHERE CM_COD_GRP = :GRP AND CM_DES_SUB = :DES")
                  + (novo ? QString() : s(" AND CM_COD_SUB <> :SUB")));
        q.bindValue(s(":GRP"), grupo);
        q.bindValue(s(":DES"), d);
        if (!novo)
            q.bindValue(s(":SUB"), c.Chave());
        Executa(q);
        if (q.next() && q.value(0).toInt() > 0)
            return s("Esse subgrupo ja foi cadastrado para esse grupo. O programa não permite subgrupos repetidos para um "
                     "mesmo grupo.");
    }
    c.DefineValor(s("CM_COD_GRP"), grupo);
    return {};
}

void TGrpSubGrp::Abre()
{
    iCodGrp = -1;
    emit CopiaMudou();
    m_grupoAberto = -2;
    m_grp.Abre();
    if (m_grp.Chave() != m_grupoAberto)
        AbreSubgrupos();
}

void TGrpSubGrp::AbreSubgrupos()
{
    m_grupoAberto = m_grp.Chave();
    m_sub.DefineParametro(s("GRP"), m_grupoAberto);
    m_sub.Abre();
}

bool TGrpSubGrp::deixaSubgrupo()
{
    if (!m_sub.Pendente())
        return true;
    if (!m_sub.Modificado()) {
        m_sub.Cancela();
        return true;
    }
    return m_sub.Salva();
}

bool TGrpSubGrp::PosicionaGrupo(int linha)
{
    if (linha == m_grp.Atual())
        return true;
    if (!deixaSubgrupo())
        return false;
    return m_grp.Posiciona(linha);
}

bool TGrpSubGrp::NovoGrupo()
{
    if (m_grp.Pendente())
        return false;
    if (!deixaSubgrupo())
        return false;
    return m_grp.Novo();
}

bool TGrpSubGrp::NovoSubgrupo()
{
    if (m_sub.Pendente() || m_grp.Pendente() || m_grp.Chave() <= 0)
        return false;
    return m_sub.Novo();
}

bool TGrpSubGrp::SalvaGrupo()
{
    const bool havia = m_grp.Pendente();
    if (!m_grp.Salva())
        return false;
    if (havia)
        AbreSubgrupos();
    return true;
}

bool TGrpSubGrp::SalvaSubgrupo()
{
    return m_sub.Salva();
}

bool TGrpSubGrp::TemProdutos()
{
    return m_p.TemTabela(s("TAB_CAD_PROD"));
}

bool TGrpSubGrp::ExcluiGrupo()
{
    if (m_grp.Pendente() || m_grp.Chave() <= 0)
        return false;
    if (!m_p.Mensagens().Pergunta(s("Ao excluir esse grupo todos seus respectivos subgrupos serão apagados. Deseja excluir "
                                    "esse grupo?"),
                                  s("Pergunta")))
        return false;
    const int grupo = m_grp.Chave();
    QStringList sqls;
    if (TemProdutos())
        sqls << s("UPDATE TAB_CAD_PROD SET CM_COD_GRP = NULL, CM_COD_SUB = NULL WHERE CM_COD_GRP = ? "
                  "OR CM_COD_SUB IN (SELECT CM_COD_SUB FROM TAB_SUB_GRP WHERE CM_COD_GRP = ?)");
    sqls << s("DELETE FROM TAB_SUB_GRP WHERE CM_COD_GRP = ?") << s("DELETE FROM TAB_GRP_PROD WHERE CM_COD_GRP = ?");
    m_sub.Cancela();
    executaJuntos(m_p, sqls, grupo);
    // The copy is forgotten with the group it may have named.
    Abre();
    return true;
}

bool TGrpSubGrp::ExcluiSubgrupo()
{
    if (m_sub.Pendente() || m_sub.Chave() <= 0)
        return false;
    QStringList sqls;
    if (TemProdutos())
        sqls << s("UPDATE TAB_CAD_PROD SET CM_COD_SUB = NULL WHERE CM_COD_SUB = ?");
    sqls << s("DELETE FROM TAB_SUB_GRP WHERE CM_COD_SUB = ?");
    executaJuntos(m_p, sqls, m_sub.Chave());
    m_sub.Abre();
    return true;
}

bool TGrpSubGrp::CopiaSubgrupos()
{
    if (m_grp.Pendente() || m_grp.Chave() <= 0)
        return false;
    if (m_sub.QuantidadeGravada() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum subgrupo cadastrado nesse grupo para ser copiado"), s("Aviso"));
        return false;
    }
    iCodGrp = m_grp.Chave();
    emit CopiaMudou();
    return true;
}

void TGrpSubGrp::LembraGrupo()
{
    if (m_grp.Chave() <= 0)
        return;
    iCodGrp = m_grp.Chave();
    emit CopiaMudou();
}

int TGrpSubGrp::ColaSubgrupos()
{
    if (!PodeColar() || m_grp.Pendente() || m_grp.Chave() <= 0)
        return -1;
    const int destino = m_grp.Chave();
    if (destino == iCodGrp) {
        m_p.Mensagens().Aviso(s("Você não pode colar o subgrupos de um grupo nele mesmo."), s("Aviso"));
        return -1;
    }
    if (!deixaSubgrupo())
        return -1;
    QStringList origem;
    {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(s("SELECT CM_DES_SUB FROM TAB_SUB_GRP WHERE CM_COD_GRP = :GRP ORDER BY CM_COD_SUB"));
        q.bindValue(s(":GRP"), iCodGrp);
        Executa(q);
        while (q.next())
            origem << q.value(0).toString();
    }
    int coladas = 0;
    bColando = true;
    for (const QString& d : std::as_const(origem)) {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(s("SELECT COUNT(*) FROM TAB_SUB_GRP WHERE CM_COD_GRP = :GRP AND CM_DES_SUB = :DES"));
        q.bindValue(s(":GRP"), destino);
        q.bindValue(s(":DES"), d);
        Executa(q);
        if (q.next() && q.value(0).toInt() > 0)
            continue;
        if (!m_sub.Novo())
            break;
        m_sub.DefineValor(s("CM_DES_SUB"), d);
        if (!m_sub.Salva()) {
            m_sub.Cancela();
            break;
        }
        ++coladas;
    }
    bColando = false;
    iCodGrp = -1;
    emit CopiaMudou();
    return coladas;
}

bool TGrpSubGrp::Fecha()
{
    if (!m_grp.Fecha())
        return false;
    return m_sub.Fecha();
}
