#include "finance/ClassificacaoFin.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/GeradoresChave.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariantList>

#include <array>

namespace {

struct TPaginaClassificacaoFin {
    int iCodTipo;
    const char* sTitulo;
};
constexpr std::array<TPaginaClassificacaoFin, TClassificacaoFin::kPaginas> kPaginasClassificacaoFin{{
    {1, "RECEBIMENTOS"},
    {2, "DESPESAS FIXAS"},
    {3, "DESPESAS VARIÁVEIS"},
    {4, "PESSOAS"},
    {5, "TRIBUTOS"},
    {9, "OUTRAS ENTRADAS"},
    {10, "OUTRAS SAÍDAS"},
}};

// Names pasted into statements: plain identifiers only.
bool identificadorClassificacaoFin(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(nome).hasMatch();
}

// The columns a new row gets besides its key and text, with their values; false when the
// opener's lists are not plain column names and whole numbers of the same count.
bool extrasClassificacaoFin(const TDefClassificacao& d, QStringList& colunas, QVariantList& valores)
{
    if (d.sCamposInsert.trimmed().isEmpty()) {
        colunas << QStringLiteral("CM_COD_TIP_CTA");
        valores << d.iTipoConta;
        if (d.tipo == TTipoClassificacao::Descricao) {
            colunas << QStringLiteral("CM_COD_CATEG_CTA");
            valores << d.iCodCateg;
        }
        return true;
    }
    const QString campos = d.sCamposInsert.trimmed();
    const QString numeros = d.sValoresInsert.trimmed();
    if (!campos.startsWith(QLatin1Char(',')) || !numeros.startsWith(QLatin1Char(',')))
        return false;
    const QStringList c = campos.mid(1).split(QLatin1Char(','));
    const QStringList v = numeros.mid(1).split(QLatin1Char(','));
    if (c.size() != v.size())
        return false;
    for (int i = 0; i < c.size(); ++i) {
        bool numero = false;
        const int valor = v.at(i).trimmed().toInt(&numero);
        if (!identificadorClassificacaoFin(c.at(i).trimmed()) || !numero)
            return false;
        colunas << c.at(i).trimmed();
        valores << valor;
    }
    return true;
}

int contaClassificacaoFin(QSqlQuery& q)
{
    Executa(q);
    const int n = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    return n;
}

} // namespace

struct TClassificacaoFin::TMensagens {
    QString sVazio, sRepetido, sChave, sFixaAlterar, sNenhumaSelecionada, sFixaExcluir, sPergunta, sEmUso, sFechar;
};

const TClassificacaoFin::TMensagens& TClassificacaoFin::msg() const
{
    static const TMensagens categoria{
        s("Nenhuma categoria informada."),
        s("Essa categoria já está cadastrada. Não são permitidas repetições."),
        s("Não foi possível criar a categoria. Tente novamente."),
        s("Essa categoria é utilizada pelo sistema, portanto, não pode ser alterada."),
        s("Nenhuma categoria selecionada para ser removida."),
        s("Essa categoria é utilizada pelo sistema, portanto, não pode ser excluída."),
        s("Deseja remover a categoria selecionada?"),
        s("Essa categoria está sendo utilizada e não pode ser removida."),
        s("Deseja salvar as alterações no cadastro de CATEGORIAS?"),
    };
    static const TMensagens descricao{
        s("Nenhuma descrição informada."),
        s("Essa descrição já está cadastrada. Não são permitidas repetições."),
        s("Não foi possível criar a descrição. Tente novamente."),
        s("Essa descrição é utilizada pelo sistema, portanto, não pode ser alterada."),
        s("Nenhuma descrição selecionada para ser removida."),
        s("Essa descrição é utilizada pelo sistema, portanto, não pode ser excluída."),
        s("Deseja remover a descrição selecionada?"),
        s("Essa descrição está sendo utilizada e não pode ser removida."),
        s("Deseja salvar as alterações no cadastro de DESCRIÇÕES?"),
    };
    static const TMensagens origem{
        s("Nenhum texto informado."),
        s("Esse \"Destino/Origem\" já está cadastrado. Não são permitidas repetições."),
        s("Não foi possível criar o \"Destino/Origem\". Tente novamente."),
        QString(),
        s("Nenhuma item selecionado para ser removido."),
        QString(),
        s("Deseja remover o \"Destino/Origem\" selecionado?"),
        s("Esse \"Destino/Origem\" está sendo utilizado e não pode ser removido."),
        s("Deseja salvar as alterações no cadastro de PAGO A/RECEBIDO DE?"),
    };
    switch (m_def.tipo) {
    case TTipoClassificacao::Categoria: return categoria;
    case TTipoClassificacao::Descricao: return descricao;
    case TTipoClassificacao::Origem: break;
    }
    return origem;
}

TDefClassificacao DefClassificacao(TTipoClassificacao tipo, int iTipoConta, int iCodCateg)
{
    TDefClassificacao d;
    d.tipo = tipo;
    d.iTipoConta = iTipoConta;
    d.iCodCateg = iCodCateg;
    d.sSufixo = QStringLiteral("a");
    switch (tipo) {
    case TTipoClassificacao::Categoria:
        d.sTabela = QStringLiteral("TAB_CATEG_CTA");
        d.sCampoCod = QStringLiteral("CM_COD_CATEG_CTA");
        d.sCampo = QStringLiteral("CM_CATEG_CTA");
        d.sTitulo = s("Categoria");
        break;
    case TTipoClassificacao::Descricao:
        d.sTabela = QStringLiteral("TAB_CAD_DESCR_CTA");
        d.sCampoCod = QStringLiteral("CM_COD_DESCR_CTA");
        d.sCampo = QStringLiteral("CM_DESCR");
        d.sTitulo = s("Descrição");
        break;
    case TTipoClassificacao::Origem:
        d.sTabela = QStringLiteral("TAB_CAD_ORIG_DEST_CTA");
        d.sCampoCod = QStringLiteral("CM_COD_ORIG_DEST");
        d.sCampo = QStringLiteral("CM_DESCR");
        d.sTitulo = s("Origem");
        break;
    }
    return d;
}

TClassificacaoFin::TClassificacaoFin(TDMPrincipal& principal, const TDefClassificacao& def) : m_p(principal), m_def(def) {}

int TClassificacaoFin::CodTipoToPageIndex(int iCodTipo)
{
    for (int i = 0; i < kPaginas; ++i)
        if (kPaginasClassificacaoFin[i].iCodTipo == iCodTipo)
            return i;
    return -1;
}

int TClassificacaoFin::PageIndexToCodTipo(int iPagina)
{
    return iPagina >= 0 && iPagina < kPaginas ? kPaginasClassificacaoFin[iPagina].iCodTipo : -1;
}

QString TClassificacaoFin::TituloPagina(int iPagina)
{
    return iPagina >= 0 && iPagina < kPaginas ? s(kPaginasClassificacaoFin[iPagina].sTitulo) : QString();
}

QString TClassificacaoFin::Normaliza(const QString& sTexto)
{
    return Texto::RemoveAcentos(sTexto).toUpper();
}

bool TClassificacaoFin::aviso(const QString& texto) const
{
    m_p.Mensagens().Aviso(texto, kAviso);
    return false;
}

QList<TClassificacaoFin::TItem> TClassificacaoFin::Lista() const
{
    QList<TItem> r;
    if (!identificadorClassificacaoFin(m_def.sTabela) || !identificadorClassificacaoFin(m_def.sCampoCod) ||
        !identificadorClassificacaoFin(m_def.sCampo))
        return r;
    const bool bDescr = m_def.tipo == TTipoClassificacao::Descricao;
    const QString fixa = m_def.tipo == TTipoClassificacao::Origem ? QStringLiteral("'N'") : QStringLiteral("CM_FIXA");
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE CM_COD_TIP_CTA = ?%5 ORDER BY %2, %1")
                  .arg(m_def.sCampoCod, m_def.sCampo, fixa, m_def.sTabela,
                       bDescr ? QStringLiteral(" AND CM_COD_CATEG_CTA = ?") : QString()));
    q.addBindValue(m_def.iTipoConta);
    if (bDescr)
        q.addBindValue(m_def.iCodCateg);
    Executa(q);
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString() == QLatin1String("S")});
    return r;
}

QList<TClassificacaoFin::TItem> TClassificacaoFin::Filtra(const QString& sPesquisa) const
{
    QList<TItem> r;
    if (!identificadorClassificacaoFin(m_def.sTabela) || !identificadorClassificacaoFin(m_def.sCampoCod) ||
        !identificadorClassificacaoFin(m_def.sCampo))
        return r;
    QStringList condicoes;
    QVariantList valores;
    if (!sPesquisa.trimmed().isEmpty())
        condicoes << FiltroLike::Condicao(m_def.sCampo, QLatin1Char('%') + Normaliza(sPesquisa) + QLatin1Char('%'), valores);
    if (m_def.iTipoConta > 0) {
        condicoes << QStringLiteral("CM_COD_TIP_CTA = ?");
        valores << m_def.iTipoConta;
    }
    if (m_def.tipo == TTipoClassificacao::Descricao) {
        condicoes << QStringLiteral("CM_COD_CATEG_CTA = ?");
        valores << m_def.iCodCateg;
    }
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY %2, %1")
                  .arg(m_def.sCampoCod, m_def.sCampo, m_def.sTabela,
                       condicoes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "))));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), false});
    return r;
}

QString TClassificacaoFin::NomeCategoria() const
{
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT CM_CATEG_CTA FROM TAB_CATEG_CTA WHERE CM_COD_CATEG_CTA = ?"));
    q.addBindValue(m_def.iCodCateg);
    Executa(q);
    if (!q.next())
        return QString();
    const QString nome = q.value(0).toString();
    return nome.isNull() ? QString(QLatin1String("")) : nome;
}

int TClassificacaoFin::insere(const QString& sNormal, const QString& sRepetido, const QString& sChave)
{
    QStringList colunas;
    QVariantList valores;
    if (!identificadorClassificacaoFin(m_def.sTabela) || !identificadorClassificacaoFin(m_def.sCampoCod) ||
        !identificadorClassificacaoFin(m_def.sCampo) || !extrasClassificacaoFin(m_def, colunas, valores)) {
        aviso(sChave);
        return -1;
    }
    if (!Colunas::Avisa(m_p.Mensagens(), Colunas::Verifica(m_p.DBAUTO(), m_def.sTabela, m_def.sCampo, sNormal, m_def.sTitulo)))
        return -1;
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    GeradoresChave::TravaTabela(db, m_def.sTabela, m_def.sCampoCod);

    QString condicao = m_def.sCampo + QStringLiteral(" = ?");
    if (m_def.iTipoConta > 0)
        condicao += QStringLiteral(" AND CM_COD_TIP_CTA = ?");
    if (m_def.tipo == TTipoClassificacao::Descricao)
        condicao += QStringLiteral(" AND CM_COD_CATEG_CTA = ?");
    QSqlQuery conta(db);
    conta.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(m_def.sTabela, condicao));
    conta.addBindValue(sNormal);
    if (m_def.iTipoConta > 0)
        conta.addBindValue(m_def.iTipoConta);
    if (m_def.tipo == TTipoClassificacao::Descricao)
        conta.addBindValue(m_def.iCodCateg);
    if (contaClassificacaoFin(conta) > 0) {
        aviso(sRepetido);
        return -1;
    }

    QStringList marcas;
    QVariantMap parametros{{QStringLiteral("TEXTO"), sNormal}};
    for (int i = 0; i < colunas.size(); ++i) {
        marcas << QStringLiteral(":E%1").arg(i);
        parametros.insert(QStringLiteral("E%1").arg(i), valores.at(i));
    }
    const QString extras = colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas.join(QStringLiteral(", "));
    const QString marcasExtras = marcas.isEmpty() ? QString() : QStringLiteral(", ") + marcas.join(QStringLiteral(", "));
    QString erro;
    const int iCod = m_p.InsereIncrementa(m_def.sTabela, m_def.sCampoCod,
                                          QStringLiteral("INSERT INTO %1 (%2, %3%4) VALUES (:CHAVE, :TEXTO%5)")
                                              .arg(m_def.sTabela, m_def.sCampoCod, m_def.sCampo, extras, marcasExtras),
                                          parametros, &erro);
    if (iCod < 1) {
        aviso(sChave);
        return -1;
    }
    u.Confirma();
    return iCod;
}

int TClassificacaoFin::Cadastra(const QString& sTexto)
{
    const QString normal = Normaliza(sTexto);
    if (normal.trimmed().isEmpty()) {
        aviso(msg().sVazio);
        return -1;
    }
    return insere(normal, msg().sRepetido, msg().sChave);
}

bool TClassificacaoFin::PodeAlterar(const TItem& item)
{
    if (item.bFixa && m_def.tipo != TTipoClassificacao::Origem)
        return aviso(msg().sFixaAlterar);
    return true;
}

bool TClassificacaoFin::Renomeia(int iCodigo, const QString& sTexto)
{
    const QString normal = Normaliza(sTexto);
    // An empty name would leave a row nobody can tell apart.
    if (normal.trimmed().isEmpty())
        return aviso(msg().sVazio);
    if (!Colunas::Avisa(m_p.Mensagens(), Colunas::Verifica(m_p.DBAUTO(), m_def.sTabela, m_def.sCampo, normal, m_def.sTitulo)))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    GeradoresChave::TravaTabela(db, m_def.sTabela, m_def.sCampoCod);
    if (m_def.tipo != TTipoClassificacao::Origem) {
        // Checked again as stored: the list may be older than the row.
        QSqlQuery f(db);
        f.prepare(QStringLiteral("SELECT CM_FIXA FROM %1 WHERE %2 = ?").arg(m_def.sTabela, m_def.sCampoCod));
        f.addBindValue(iCodigo);
        Executa(f);
        if (f.next() && f.value(0).toString() == QLatin1String("S"))
            return aviso(msg().sFixaAlterar);
    }
    QSqlQuery conta(db);
    conta.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND CM_COD_TIP_CTA = ? AND %3 <> ?")
                      .arg(m_def.sTabela, m_def.sCampo, m_def.sCampoCod));
    conta.addBindValue(normal);
    conta.addBindValue(m_def.iTipoConta);
    conta.addBindValue(iCodigo);
    if (contaClassificacaoFin(conta) > 0)
        return aviso(msg().sRepetido);
    QSqlQuery e(db);
    e.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_def.sTabela, m_def.sCampo, m_def.sCampoCod));
    e.addBindValue(normal);
    e.addBindValue(iCodigo);
    Executa(e);
    if (e.numRowsAffected() != 1)
        return aviso(s("Esse registro não existe mais: foi excluído em outra estação."));
    u.Confirma();
    return true;
}

QString TClassificacaoFin::colunaUso() const
{
    switch (m_def.tipo) {
    case TTipoClassificacao::Categoria: return QStringLiteral("CM_COD_CATEG_CTA");
    case TTipoClassificacao::Descricao: return QStringLiteral("CM_COD_DESCR_CTA");
    case TTipoClassificacao::Origem: break;
    }
    return QStringLiteral("CM_COD_ORIG_DEST");
}

bool TClassificacaoFin::Exclui(const TItem* item)
{
    if (!item)
        return aviso(msg().sNenhumaSelecionada);
    if (item->bFixa && m_def.tipo != TTipoClassificacao::Origem)
        return aviso(msg().sFixaExcluir);
    if (!m_p.Mensagens().Pergunta(msg().sPergunta, kPergunta))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    if (m_def.tipo != TTipoClassificacao::Origem) {
        QSqlQuery f(db);
        f.prepare(QStringLiteral("SELECT CM_FIXA FROM %1 WHERE %2 = ?").arg(m_def.sTabela, m_def.sCampoCod));
        f.addBindValue(item->iCodigo);
        Executa(f);
        if (f.next() && f.value(0).toString() == QLatin1String("S"))
            return aviso(msg().sFixaExcluir);
    }
    // A repeating entry uses the row as much as an entry does: every occurrence it posts later
    // would point at nothing.
    QSqlQuery uso(db);
    uso.prepare(QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_CONTAS WHERE %1 = :COD) + "
                               "(SELECT COUNT(*) FROM TAB_RECORRENCIA WHERE %1 = :COD) FROM RDB$DATABASE")
                    .arg(colunaUso()));
    uso.bindValue(QStringLiteral(":COD"), item->iCodigo);
    if (contaClassificacaoFin(uso) > 0)
        return aviso(msg().sEmUso);
    QSqlQuery d(db);
    d.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_def.sTabela, m_def.sCampoCod));
    d.addBindValue(item->iCodigo);
    Executa(d);
    u.Confirma();
    return true;
}

QString TClassificacaoFin::PerguntaFechar() const
{
    return msg().sFechar;
}

QString TClassificacaoFin::MsgSemCategoria()
{
    return s("Necessário selecionar uma categoria antes de incluir uma DESCRIÇÃO.");
}

QString TClassificacaoFin::MsgTrocaAba()
{
    return s("Não é possivel trocar de ABA.");
}

bool TClassificacaoFin::PodeCadastrar()
{
    switch (m_def.tipo) {
    case TTipoClassificacao::Categoria: return m_p.TemAutorizacao(53);
    case TTipoClassificacao::Descricao: return m_p.TemAutorizacao(54);
    case TTipoClassificacao::Origem: break;
    }
    return true;
}

QString TClassificacaoFin::PerguntaNova() const
{
    return QStringLiteral("Informe ") + m_def.sSufixo + QLatin1Char(' ') + m_def.sTitulo;
}

int TClassificacaoFin::CriaRapido(const QString& sTexto)
{
    const QString normal = Normaliza(sTexto);
    if (normal.trimmed().isEmpty())
        return 0;
    const QString& suf = m_def.sSufixo;
    const QString repetido = QStringLiteral("Ess") + (suf == QLatin1String("o") ? QStringLiteral("e") : QStringLiteral("a")) +
                             QLatin1Char(' ') + m_def.sTitulo + s(" já está cadastrad") + suf +
                             s(". Não são permitidas repetições.");
    const QString chave = s("Não foi possível criar ") + suf + QLatin1Char(' ') + m_def.sTitulo + s(". Tente novamente.");
    const int iCod = insere(normal, repetido, chave);
    if (iCod < 1)
        return -1;
    if (!m_p.Mensagens().Pergunta(QStringLiteral("Deseja selecionar ") + suf + QLatin1Char(' ') + m_def.sTitulo +
                                      QStringLiteral(" que acabou de ser criad") + suf,
                                  kPergunta))
        return 0;
    m_escolha = iCod;
    return iCod;
}

bool TClassificacaoFin::Seleciona(const TItem* item)
{
    if (!item)
        return aviso(s("Nada na grade a ser selecionado."));
    m_escolha = item->iCodigo;
    return true;
}
