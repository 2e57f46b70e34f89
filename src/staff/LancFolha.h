#pragma once
// The payroll entry types (TAB_LAN_PGT_FUN) and the benefits of a professional (TAB_CTR_BNF_FUN),
// without their windows: a type's kind, the flags that say when the pay loads it and where its
// value comes from, the checks between those flags, the thirteen default types ("Padrão ZAVOR"),
// and a benefit added once per professional with a value above zero.
#include "ui/Cadastro.h"

#include <QList>
#include <QString>

class TDMPrincipal;

class TCadLancFolha {
public:
    explicit TCadLancFolha(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // The flag columns in the grid's order, with their titles.
    static const QList<QPair<QString, QString>>& Marcas();
    // "Apagar" of the current type.
    bool Apaga();
    // "Padrão ZAVOR": the thirteen default types, only on an empty list.
    bool PadraoZavor();
    // Whether one type is the transport-voucher credit and one its discount (first missing told).
    bool VerificaLancamentos();

private:
    QString antesDeSalvar();
    TDMPrincipal& m_p;
    TCadastro m_cad;
    bool m_bBeneficioAntes = false;
};

// "ADICIONAR BENEFÍCIOS": the benefit types the professional does not have yet.
class TAddBeneficios {
public:
    TAddBeneficios(TDMPrincipal& principal, int iFun) : m_p(principal), iCodFun(iFun) {}
    struct TTipo {
        int iCodLan = -1;
        QString sDescricao, sTipo;
    };
    QList<TTipo> Lista() const;
    // "Incluir selecionado": the value asked, the row stored; true when added.
    bool Inclui(const QList<TTipo>& lista, int iLinha);

private:
    TDMPrincipal& m_p;

public:
    int iCodFun = -1;
};
