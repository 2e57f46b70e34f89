#pragma once
// The delivery places (TAB_LOC_ENTRG, each of one customer or supplier) and pick-up places
// (TAB_LOC_RETIR, shared by every document) an NF-e may name, without their windows.
//
// TLocalNFe is the register of one place: a stored place opened into edit, or a new one with the
// state given, a person ("F") and, for a delivery place, its party. The save refuses, in this
// order and under "Aviso", leaving every typed value: no street, no number, no district, no
// municipality, no CPF/CNPJ, a CNPJ ("J") or CPF ("F") whose check digits fail. The CPF/CNPJ and
// the postal code are kept as digits. A new place's key comes from the table's generator.
//
// TSelLocaisNFe lists the places a document may choose and keeps the one chosen.
#include "ui/Cadastro.h"

#include "context/Enderecos.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class TDMPrincipal;
class TModeloConsulta;

class TLocalNFe {
public:
    // bRetirada: a pick-up place; a delivery place otherwise.
    TLocalNFe(TDMPrincipal& principal, bool bRetirada);

    bool Retirada() const { return m_bRetirada; }
    const QString& Tabela() const;
    const QString& ColunaChave() const;
    TCadastro& Cadastro() { return m_cad; }

    // iCod above 0: that place, into edit (false when it is not there any more); otherwise a new
    // one (CM_UF sUf, CM_FIS_JUR "F", a delivery place's CM_COD_CLI and CM_COD_FOR).
    bool Abre(int iCod, int iCodCli = 0, int iCodFor = 0, const QString& sUf = QString());

    QVariant Valor(const QString& campo) const { return m_cad.Valor(campo); }
    QString Texto(const QString& campo) const { return m_cad.Valor(campo).toString(); }
    bool DefineValor(const QString& campo, const QVariant& valor) { return m_cad.DefineValor(campo, valor); }

    // The save with its checks; false when refused (the notice shown, the row still pending).
    // The key stored is Cadastro().UltimaChave().
    bool Salva() { return m_cad.Salva(); }
    // Whether the window may close: a typed change is asked about (Yes saves, a refused save keeps
    // the window open; No discards).
    bool Fecha() { return m_cad.Fecha(); }

    // The CPF/CNPJ edit's mask for the person kind ("F" a CPF, anything else a CNPJ).
    static QString MascaraDocumento(const QString& sFisJur);
    QString MascaraDocumento() const { return MascaraDocumento(Texto(QStringLiteral("CM_FIS_JUR"))); }

    // The postal-code lookup; true when the address was filled. sCampoFoco names the column that
    // takes the focus afterwards (the postal code on a failure, the number on success, empty when
    // the user gave up). A failed lookup changes nothing in the row.
    bool PesquisaCEPLocal();
    // The lookup service (TDMPrincipal::PesquisaCEP by default, answering the address found).
    std::function<std::optional<TEnderecoCEP>(const QString& sCEP)> Pesquisa;
    QString sCampoFoco;
    // The municipality the picker chose.
    void AplicaMunicipioLocal(const TMunicipio& municipio);

private:
    QString antesDeSalvar();

    TDMPrincipal& m_p;
    bool m_bRetirada;
    TCadastro m_cad;
};

class TSelLocaisNFe {
public:
    TSelLocaisNFe(TDMPrincipal& principal);
    ~TSelLocaisNFe();

    // Columns of the grid: "UF", "Município", "Bairro", "Logradouro", "Nº", "Complemento",
    // "Pessoa", "CNPJ/CPF", then the hidden key and party.
    enum { ColUF, ColMunicipio, ColBairro, ColLogradouro, ColNumero, ColComplemento, ColPessoa, ColDocumento,
           ColCodigo, ColCodCli, ColCodFor };
    TModeloConsulta& Modelo() { return *m_modelo; }

    // Pick-up places: all of them. Delivery places: the customer's when iCodCli is above 0,
    // otherwise the supplier's (iCodFor 0 lists the places kept for no supplier).
    void Carrega(bool bRetirada, int iCodCli, int iCodFor);
    bool Retirada() const { return m_bRetirada; }
    int Linhas() const;
    int Codigo(int linha) const;
    int CodCli(int linha) const;
    int CodFor(int linha) const;
    // The row chosen: its key becomes the choice. With no such row, "Nenhum local selecionado."
    // and false.
    bool Seleciona(int linha);
    // The place chosen; empty until one is.
    std::optional<int> Escolha() const { return m_escolha; }
    // The row's place deleted after the question; the list read again. False when nothing was
    // deleted (no row, or No).
    bool Exclui(int linha);
    // With no such row, "Nenhum local selecionado." and false.
    bool TemLinha(int linha);

private:
    TDMPrincipal& m_p;
    std::unique_ptr<TModeloConsulta> m_modelo;
    bool m_bRetirada = false;
    int m_iCodCli = 0, m_iCodFor = 0;
    std::optional<int> m_escolha;
};
