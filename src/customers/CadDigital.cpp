#include "customers/CadDigital.h"

#include "database/ErroBanco.h"
#include "platform/LeitorDigital.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
} // namespace

TCadDigital::TCadDigital(TDMPrincipal& principal, TAlvo alvo, int iCodigo)
    : m_p(principal), m_alvo(alvo), m_iCodigo(iCodigo)
{
}

bool TCadDigital::PodeCadastrarCliente(TDMPrincipal& principal, int iCodCli, bool bSalvo)
{
    if (iCodCli == 1) {
        principal.Mensagens().Aviso(s("Não é possível alterar os dados do cliente balcão."));
        return false;
    }
    if (!bSalvo || iCodCli <= 0) {
        principal.Mensagens().Aviso(s("Salve as alterações no cadastro de clientes antes de cadastrar uma DIGITAL."));
        return false;
    }
    return true;
}

bool TCadDigital::TemLeitora(ILeitorDigital* leitor)
{
    if (leitor && leitor->Conectada())
        return true;
    m_p.Mensagens().Aviso(s("Leitora biométrica não encontrada."), s("Aviso"));
    return false;
}

void TCadDigital::Inicia()
{
    m_passo = TPasso::Amostras;
    m_amostras.clear();
    m_modelo.clear();
    bDigitalCad = false;
}

QString TCadDigital::tabela() const
{
    return m_alvo == TAlvo::Cliente ? QStringLiteral("TAB_CAD_CLI") : QStringLiteral("TAB_CAD_REP");
}

QString TCadDigital::chave() const
{
    return m_alvo == TAlvo::Cliente ? QStringLiteral("CM_COD_CLI") : QStringLiteral("CM_COD_REP");
}

bool TCadDigital::grava(const QVariant& valor)
{
    // Table and key are this class's own two names; the code and the template are bound.
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE %1 SET CM_DIG_TAL = ? WHERE %2 = ?").arg(tabela(), chave()));
    q.addBindValue(valor);
    q.addBindValue(m_iCodigo);
    if (!q.exec() || q.numRowsAffected() != 1) {
        m_p.RegistraLOGERRO(s("DIGITAL"), s("Digital não gravada em %1 %2: %3").arg(tabela()).arg(m_iCodigo).arg(q.lastError().text()));
        return false;
    }
    return true;
}

QByteArray TCadDigital::Modelo() const
{
    QSqlQuery q(m_p.DBAUTO());
    // Read as bytes whatever blob holds it.
    q.prepare(QStringLiteral("SELECT CAST(CM_DIG_TAL AS BLOB SUB_TYPE 0) FROM %1 WHERE %2 = ?").arg(tabela(), chave()));
    q.addBindValue(m_iCodigo);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0).toByteArray();
}

QByteArray TCadDigital::MontaModelo(ILeitorDigital& leitor, const QList<QByteArray>& amostras)
{
    QByteArray melhor;
    int melhorPontos = -1;
    for (const QByteArray& a : amostras) {
        int pontos = 0;
        for (const QByteArray& b : amostras)
            if (&a != &b)
                pontos += leitor.Pontua(b, a);
        if (pontos > melhorPontos) {
            melhorPontos = pontos;
            melhor = a;
        }
    }
    return melhor;
}

TCadDigital::TPasso TCadDigital::Recebe(ILeitorDigital& leitor, const QByteArray& amostra)
{
    if (amostra.isEmpty())
        return m_passo;
    if (m_passo == TPasso::Amostras) {
        m_amostras << amostra;
        if (m_amostras.size() < kAmostras)
            return m_passo;
        m_modelo = MontaModelo(leitor, m_amostras);
        if (m_modelo.isEmpty() || !grava(m_modelo)) {
            m_p.Mensagens().Aviso(s("Falha no cadastro da Digital."));
            return m_passo = TPasso::Falhou;
        }
        return m_passo = TPasso::Verificacao;
    }
    if (m_passo != TPasso::Verificacao)
        return m_passo;
    if (leitor.Verifica(amostra, m_modelo)) {
        bDigitalCad = true;
        m_p.Mensagens().Informacao(s("Digital cadastrada com sucesso."), s("Informação"));
        return m_passo = TPasso::Cadastrada;
    }
    // A template that the same finger does not match would let nobody in, or the wrong one.
    grava(QVariant(QMetaType::fromType<QByteArray>()));
    m_p.Mensagens().Aviso(s("Falha no cadastro da Digital."));
    return m_passo = TPasso::Falhou;
}

void TCadDigital::Abandona()
{
    if (m_passo != TPasso::Verificacao)
        return;
    grava(QVariant(QMetaType::fromType<QByteArray>()));
    m_passo = TPasso::Falhou;
}

QString TCadDigital::Instrucao() const
{
    switch (m_passo) {
    case TPasso::Amostras:
        return s("Coloque o mesmo dedo na leitora 4 vezes");
    case TPasso::Verificacao:
        return s("Coloque o dedo novamente para verificação.");
    case TPasso::Cadastrada:
        return s("Digital cadastrada com sucesso.");
    case TPasso::Falhou:
        break;
    }
    return s("Falha no cadastro da Digital.");
}
