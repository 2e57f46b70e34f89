#include "finance/CartaoRapido.h"

#include "core/Utf8.h"
#include "finance/CadCard.h"
#include "finance/CadOperadora.h"
#include "finance/Cartoes.h"
#include "finance/ContasBancarias.h"
#include "ui/Cadastro.h"

QStringList TCartaoRapido::Bandeiras() const { return Cartoes::NomesBandeiras(m_p); }

QStringList TCartaoRapido::Operadoras() const { return Cartoes::NomesOperadoras(m_p); }

QStringList TCartaoRapido::Contas() const
{
    QStringList r = ContasBancarias::Nomes(m_p);
    if (r.removeOne(ContasBancarias::kNomeCaixaInterno))
        r.append(ContasBancarias::kNomeCaixaInterno);
    // The shop's own accounts first: an operator pays into a bank, the internal cash at worst.
    return r;
}

QString TCartaoRapido::DiasPadrao(const QString& sTipo)
{
    if (Cartoes::RecebidoNumDia(sTipo))
        return QStringLiteral("0;");
    if (sTipo == s("DÉBITO"))
        return QStringLiteral("1;");
    if (sTipo == s("PARCELA"))
        return QStringLiteral("30;30;");
    return QStringLiteral("30;");
}

bool TCartaoRapido::OperadoraNova(const QString& sOperadora) const
{
    const QString nome = Cartoes::MaiusculasAZ(sOperadora.trimmed());
    return !nome.isEmpty() && !Operadoras().contains(nome);
}

bool TCartaoRapido::Cadastra(const TDados& d)
{
    iCodCard = -1;
    const QString operadora = Cartoes::MaiusculasAZ(d.sOperadora.trimmed());
    if (OperadoraNova(operadora)) {
        TCadOperadora ope(m_p);
        TCadastro& c = ope.Cadastro();
        ope.Abre();
        if (!c.Novo() || !c.DefineValor(QStringLiteral("CM_NOM_OPE"), operadora) || !c.DefineValor(QStringLiteral("CM_DES_BCO"), d.sConta)
            || !c.Salva()) {
            c.Cancela();
            return false;
        }
    }
    TCadCard card(m_p);
    TCadastro& c = card.Cadastro();
    card.Abre(); // with no card at all it starts the first one
    if (c.Estado() != TEstadoCadastro::Inserindo && !c.Novo())
        return false;
    const bool ok = c.DefineValor(QStringLiteral("CM_BND_CARD"), d.sBandeira) && c.DefineValor(QStringLiteral("CM_TIP_CARD"), d.sTipo)
                    && c.DefineValor(QStringLiteral("CM_TAR_IFA"), d.sTarifa.trimmed().isEmpty() ? QVariant() : QVariant(d.sTarifa.trimmed()))
                    && c.DefineValor(QStringLiteral("CM_RCB_DIA"), d.sDias) && c.DefineValor(QStringLiteral("CM_NOM_OPE"), operadora)
                    && c.Salva();
    if (!ok) {
        c.Cancela();
        return false;
    }
    iCodCard = c.UltimaChave();
    return iCodCard > 0;
}
