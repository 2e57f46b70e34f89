#include "taxes/LinhaTributo.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

#include <QSqlRecord>

#include <utility>

TLinhaTributo::TLinhaTributo(TDMPrincipal& principal, TDefLinhaTributo def) : m_p(principal), m_def(std::move(def))
{
    for (QString& c : m_def.campos)
        c = c.toUpper();
}

void TLinhaTributo::Abre(int iCodEst)
{
    m_iCodEst = iCodEst;
    const QString ordem = m_def.sChave.isEmpty() ? QString() : s(" ORDER BY ") + m_def.sChave;
    if (m_def.bPorProduto)
        leLinha(s("SELECT FIRST 1 * FROM %1 WHERE %2 = ?%3").arg(m_def.sTabela, m_def.sColunaItem, ordem), {iCodEst});
    else
        leLinha(s("SELECT FIRST 1 * FROM %1%2").arg(m_def.sTabela, ordem), {});
}

void TLinhaTributo::AbrePelaChave(int iChave, int iCodEst)
{
    m_iCodEst = iCodEst;
    leLinha(s("SELECT * FROM %1 WHERE %2 = ?").arg(m_def.sTabela, m_def.sChave), {iChave});
    if (!m_bNova && m_def.bPorProduto)
        m_iCodEst = m_valores.value(m_def.sColunaItem.toUpper()).toInt();
}

void TLinhaTributo::leLinha(const QString& sql, const QVariantList& valores)
{
    m_valores.clear();
    m_iChave = -1;
    m_campoRecusado.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    m_bNova = !q.next();
    if (!m_bNova) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m_valores.insert(r.fieldName(i).toUpper(), r.value(i));
        if (!m_def.sChave.isEmpty())
            m_iChave = m_valores.value(m_def.sChave.toUpper()).toInt();
    } else if (Padroes) {
        Padroes(*this);
    }
    m_bPendente = true;
    m_bModificada = false;
}

QString TLinhaTributo::Texto(const QString& campo) const
{
    const QVariant v = Valor(campo);
    return v.isNull() ? QString() : v.toString();
}

void TLinhaTributo::DefineValor(const QString& campo, const QVariant& valor)
{
    const QString c = campo.toUpper();
    const QVariant antes = m_valores.value(c);
    if (antes.isNull() == valor.isNull() && antes.toString() == valor.toString())
        return;
    m_valores.insert(c, valor);
    m_bModificada = true;
}

void TLinhaTributo::Cancela()
{
    m_bPendente = false;
    m_bModificada = false;
}

bool TLinhaTributo::AbaixoDeZero(const QString& campo) const
{
    const QVariant v = Valor(campo);
    if (Colunas::Vazio(v))
        return false;
    double d = 0;
    if (v.typeId() == QMetaType::QString) {
        if (!Texto::LeNumero(v.toString().trimmed(), d))
            return false;
    } else {
        bool ok = false;
        d = v.toDouble(&ok);
        if (!ok)
            return false;
    }
    const std::optional<Colunas::TColuna> c = Colunas::Coluna(m_p.DBAUTO(), m_def.sTabela, campo);
    qint64 escalado = 0;
    if (!Colunas::Escalado(d, c ? c->iEscala : 2, escalado))
        return d < 0;
    return escalado < 0;
}

bool TLinhaTributo::Salva()
{
    if (!m_bPendente)
        return true;
    m_campoRecusado.clear();
    IMensagens& msg = m_p.Mensagens();
    // An item's row hangs on a stored item: never one under key 0, nor of an item another station
    // removed while the window was open (its row would outlive it).
    if (m_def.bPorProduto && (m_iCodEst <= 0 || !existeItem())) {
        msg.Informacao(m_def.sSemItem, kAviso);
        return false;
    }
    if (Verifica) {
        const QString recusa = Verifica(*this);
        if (!recusa.isEmpty()) {
            if (!recusa.trimmed().isEmpty())
                msg.Informacao(recusa, kAviso);
            return false;
        }
    }
    for (const QString& c : std::as_const(m_def.campos)) {
        QVariant v = m_valores.value(c);
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            v = QVariant(); // a box left blank stores nothing
        const Colunas::TResultado r = Colunas::Verifica(m_p.DBAUTO(), m_def.sTabela, c, v, m_def.rotulos.value(c));
        if (!r.bAceito) {
            msg.Aviso(r.sMensagem, kAviso);
            m_campoRecusado = c;
            return false;
        }
        m_valores.insert(c, r.valor.isValid() ? r.valor : v);
    }
    switch (grava()) {
    case TGravacao::Gravou: break;
    case TGravacao::SemChave: msg.Informacao(s("Não foi possível salvar o registro. Tente novamente."), kAviso); return false;
    case TGravacao::OutraEstacao: msg.Informacao(m_def.sOutraEstacao, kAviso); return false;
    }
    m_bNova = false;
    m_bPendente = false;
    m_bModificada = false;
    return true;
}

bool TLinhaTributo::existeItem()
{
    if (m_def.sTabelaItem.isEmpty())
        return true;
    return Sql::Primeiro(m_p.DBAUTO(), s("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(m_def.sTabelaItem, m_def.sColunaItem), {m_iCodEst})
               .toInt() > 0;
}

TLinhaTributo::TGravacao TLinhaTributo::grava()
{
    TUnitOfWork uow(m_p.DBAUTO());
    int iChave = m_iChave;
    const int antes = m_iChave;
    const bool recusaOutra = m_bNova && !m_def.sOutraEstacao.isEmpty();
    bool gravou = false;
    if (!m_bNova) {
        gravou = altera(iChave);
    } else if (achaGravada(iChave)) {
        if (recusaOutra)
            return TGravacao::OutraEstacao; // rolled back
        gravou = altera(iChave);
    } else {
        gravou = insere();
    }
    // Refused because another station stored the item's row while this insert waited for it
    // (the table keeps one an item): that row takes these values, or the save is refused.
    if (!gravou && achaGravada(iChave)) {
        if (recusaOutra) {
            m_iChave = antes;
            return TGravacao::OutraEstacao;
        }
        gravou = altera(iChave);
    }
    if (!gravou) {
        m_iChave = antes;
        return TGravacao::SemChave; // rolled back
    }
    uow.Confirma();
    return TGravacao::Gravou;
}

bool TLinhaTributo::achaGravada(int& iChave)
{
    const QString filtro = m_def.bPorProduto ? s(" WHERE %1 = ?").arg(m_def.sColunaItem) : QString();
    const QVariantList valores = m_def.bPorProduto ? QVariantList{m_iCodEst} : QVariantList{};
    if (m_def.sChave.isEmpty())
        return Sql::Primeiro(m_p.DBAUTO(), s("SELECT COUNT(*) FROM %1%2").arg(m_def.sTabela, filtro), valores).toInt() > 0;
    const QVariant v = Sql::Primeiro(
        m_p.DBAUTO(), s("SELECT FIRST 1 %1 FROM %2%3 ORDER BY %1").arg(m_def.sChave, m_def.sTabela, filtro), valores);
    if (!v.isValid() || v.isNull())
        return false;
    iChave = v.toInt();
    return true;
}

bool TLinhaTributo::altera(int iChave)
{
    QStringList atribuicoes;
    QVariantList valores;
    for (const QString& c : std::as_const(m_def.campos)) {
        atribuicoes << c + s(" = ?");
        valores << m_valores.value(c);
    }
    QString onde;
    if (!m_def.sChave.isEmpty()) {
        onde = s(" WHERE %1 = ?").arg(m_def.sChave);
        valores << iChave;
    } else if (m_def.bPorProduto) {
        onde = s(" WHERE %1 = ?").arg(m_def.sColunaItem);
        valores << m_iCodEst;
    } // else: the table's one row
    const int n = ExecutaComando(m_p.DBAUTO(), s("UPDATE %1 SET %2%3").arg(m_def.sTabela, atribuicoes.join(s(", ")), onde), valores);
    if (n == 0) // removed by another station meanwhile: stored again, as the user sees it
        return insere();
    if (!m_def.sChave.isEmpty())
        m_iChave = iChave;
    return true;
}

bool TLinhaTributo::insere()
{
    QVariantMap linha;
    for (const QString& c : std::as_const(m_def.campos))
        linha.insert(c, m_valores.value(c));
    if (m_def.bPorProduto)
        linha.insert(m_def.sColunaItem.toUpper(), m_iCodEst);
    if (m_def.sChave.isEmpty()) {
        QStringList colunas, marcas;
        QVariantList valores;
        for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
            colunas << it.key();
            marcas << s("?");
            valores << it.value();
        }
        ExecutaComando(m_p.DBAUTO(), s("INSERT INTO %1 (%2) VALUES (%3)").arg(m_def.sTabela, colunas.join(s(", ")), marcas.join(s(", "))),
                       valores);
        return true;
    }
    const QString semChave = s("Não foi possível salvar o registro. Tente novamente.");
    QString erro;
    const int iChave = m_p.InsereLinhaIncrementa(m_def.sTabela, m_def.sChave, linha, &erro);
    if (iChave <= 0) {
        if (!erro.isEmpty() && erro != semChave)
            throw TErroBanco(erro); // the engine refused the row
        return false;              // no key could be had
    }
    m_iChave = iChave;
    m_valores.insert(m_def.sChave.toUpper(), iChave);
    return true;
}
