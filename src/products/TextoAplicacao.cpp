#include "products/TextoAplicacao.h"

#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Texto.h"
#include "core/Utf8.h"

namespace TextoAplicacao {

QString Limpa(const QString& sTexto)
{
    QString t = Texto::RemoveAcentos(sTexto).toUpper();
    t.remove(QLatin1Char('\n'));
    t.remove(QLatin1Char('\r'));
    return t.trimmed();
}

QStringList Separa(const QString& sTexto, bool bLinhas, const QString& sSeparador)
{
    static const QString kMarca = QStringLiteral("[PULA LINHA]");
    QString texto = sTexto;
    QString sep = sSeparador;
    if (bLinhas) {
        // A line ends at CR LF, CR or a lone LF (a text pasted here has line feeds only).
        sep = kMarca;
        texto.replace(QStringLiteral("\r\n"), kMarca).replace(QLatin1Char('\r'), kMarca).replace(QLatin1Char('\n'), kMarca);
    }
    QStringList r;
    if (sep.isEmpty())
        return r;
    for (const QString& peca : texto.split(sep)) {
        const QString limpa = Limpa(peca);
        if (!limpa.isEmpty())
            r << limpa;
    }
    return r;
}

QString TLinhas::tabela() const
{
    return m_bKit ? QStringLiteral("TAB_APLICACAO_KIT") : QStringLiteral("TAB_APLICACAO_PROD");
}

QString TLinhas::chave() const
{
    return m_bKit ? QStringLiteral("CM_COD_APLIC_KIT") : QStringLiteral("CM_COD_APLICACAO");
}

QString TLinhas::dono() const
{
    return m_bKit ? QStringLiteral("CM_COD_KIT") : QStringLiteral("CM_COD_EST");
}

QList<TLinha> TLinhas::Lista() const
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %1").arg(chave(), QStringLiteral("CM_DESCRICAO"), tabela(), dono()),
                                {m_iDono});
    QList<TLinha> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

QString TLinhas::Texto(int iCodigo) const
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DESCRICAO FROM %1 WHERE %2 = ?").arg(tabela(), chave()), {iCodigo})
        .toString();
}

void TLinhas::grava(const QString& sLimpo)
{
    QString erro;
    const int k = m_p.InsereIncrementa(tabela(), chave(),
                                       QStringLiteral("INSERT INTO %1 (%2, %3, CM_DESCRICAO) VALUES (:CHAVE, :DONO, :TEXTO)")
                                           .arg(tabela(), chave(), dono()),
                                       {{QStringLiteral("DONO"), m_iDono}, {QStringLiteral("TEXTO"), sLimpo}}, &erro);
    if (k <= 0)
        throw TErroBanco(s("Não foi possível salvar a aplicação. Tente novamente."));
}

QString TLinhas::Insere(const QString& sTexto)
{
    if (sTexto.contains(QLatin1Char('\r')) || sTexto.contains(QLatin1Char('\n')))
        return s("Para aplicações com mais de uma linha utilize o botão: ADICIONAR TEXTO.");
    const QString t = Limpa(sTexto);
    if (t.isEmpty())
        return s("A aplicação deve ser preenchida.");
    grava(t);
    return {};
}

QString TLinhas::Altera(int iCodigo, const QString& sTexto)
{
    if (sTexto.contains(QLatin1Char('\r')) || sTexto.contains(QLatin1Char('\n')))
        return s("Para aplicações cadastradas anteriormente que possuem mais de uma linha, utilize o botão: AJUSTAR SELECIONADA.");
    const QString t = Limpa(sTexto);
    if (t.isEmpty())
        return s("A aplicação deve ser preenchida.");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE %1 SET CM_DESCRICAO = ? WHERE %2 = ?").arg(tabela(), chave()),
                                {t, iCodigo});
    if (q.numRowsAffected() <= 0)
        return s("A aplicação foi removida por outra estação.");
    return {};
}

bool TLinhas::Apaga(int iCodigo)
{
    return Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabela(), chave()), {iCodigo}).numRowsAffected() > 0;
}

int TLinhas::ApagaTodas()
{
    return Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabela(), dono()), {m_iDono}).numRowsAffected();
}

int TLinhas::InsereVarias(const QStringList& pecas)
{
    TUnitOfWork uow(m_p.DBAUTO());
    int n = 0;
    for (const QString& peca : pecas) {
        const QString t = Limpa(peca);
        if (t.isEmpty())
            continue;
        grava(t);
        ++n;
    }
    uow.Confirma();
    return n;
}

int TLinhas::Ajusta(int iCodigo, const QStringList& linhas)
{
    TUnitOfWork uow(m_p.DBAUTO());
    int n = 0;
    for (const QString& linha : linhas) {
        const QString t = Limpa(linha);
        if (t.isEmpty())
            continue;
        grava(t);
        ++n;
    }
    // The line split goes only when its pieces are in.
    if (n > 0)
        Apaga(iCodigo);
    uow.Confirma();
    return n;
}

} // namespace TextoAplicacao
