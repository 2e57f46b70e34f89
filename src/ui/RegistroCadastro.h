#pragma once
// A register of one record at a time over the register frame (insurers, suppliers ...): moving
// to another record saves a typed change first (an untouched pending record is dropped), a save
// is one unit of work with the rows its checks write (the change log), and closing asks about a
// pending change. The register adds its own rules through the frame's hooks.
//
// A register with an address names its columns (TCamposEndereco) and gets the postal-code lookup
// and the municipality choice: the lookup fills state, district (in capitals), street and the
// Brazilian country code, then the municipality's own name and IBGE code when the municipality
// table knows the city (otherwise the city as the service spelt it, the code left as it was).
#include "ui/Cadastro.h"

#include "context/Enderecos.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TDMPrincipal;

class TRegistroCadastro {
public:
    TRegistroCadastro(TDMPrincipal& principal, TDefCadastro def);
    virtual ~TRegistroCadastro() = default;

    TCadastro& Cadastro() { return m_cad; }
    const TCadastro& Cadastro() const { return m_cad; }
    QVariant Valor(const QString& campo) const { return m_cad.Valor(campo); }
    QString Texto(const QString& campo) const { return m_cad.Valor(campo).toString(); }
    // A value typed by the user; a stored record goes into edit.
    bool DefineValor(const QString& campo, const QVariant& valor);

    // Opens the records; an empty table starts a new one; iCodSel above 0 moves to that record.
    void Abre(int iCodSel = 0);
    // Moves to the record of that key (saving a typed change first); false when it is not there
    // or the save was refused.
    bool VaiPara(int iCod);

    bool Primeiro();
    bool Ultimo();
    bool Anterior();
    bool Proximo();
    bool Novo();
    // The post with every rule; false when refused (the notice shown, the row still pending).
    bool Salva();
    void Cancela() { m_cad.Cancela(); }
    // "Atualizar (Rede)": the rows read again, on the same record.
    void Atualiza() { m_cad.Abre(); }
    // Whether the window may close: a pending record is asked about (Yes saves, No cancels).
    bool Fecha();

    bool bInsert = false; // the last save was an insert

    // ---- address -----------------------------------------------------------------------------
    struct TCamposEndereco {
        QString sCEP, sEndereco, sBairro, sCidade, sUF, sCodMun, sCodPais, sNumero;
    };
    // The lookup service (TDMPrincipal::PesquisaCEP by default, answering the address found),
    // replaceable where no service is at hand.
    std::function<std::optional<TEnderecoCEP>(const QString& sCEP)> Pesquisa;
    // The postal-code lookup; true when the address was filled. sCampoFoco names the column that
    // takes the focus afterwards (the postal code on a failure, the number on success, empty when
    // the user gave up).
    bool PesquisaCEP();
    // The municipality the picker chose.
    void AplicaMunicipio(const TMunicipio& municipio);
    QString sCampoFoco;
    const TCamposEndereco& CamposEndereco() const { return m_endereco; }

    // The states offered, "EX" (abroad) last; the IE indicator's codes and texts.
    static const QStringList& UFs();
    static const QList<QPair<int, QString>>& IndicadoresIE();
    // The digits of a text, in order (what the masked fields hold).
    static QString Digitos(const QString& sTexto);
    // What every address register's postal-code lookup does before it fills its own columns: a
    // CEP typed ("Nenhum CEP informado." otherwise), leave to replace an address already there
    // (the question sPergunta), the search (the not-found notice otherwise). sCampoFoco gets
    // sCampoCEP on a refusal and is cleared when the user gives up. The address found;
    // nothing otherwise.
    static std::optional<TEnderecoCEP> ConsultaCEP(TDMPrincipal& principal, const std::function<std::optional<TEnderecoCEP>(const QString& sCEP)>& pesquisa,
                            const QString& sCEP, bool bTemEndereco, const QString& sPergunta, const QString& sCampoCEP,
                            QString& sCampoFoco);

protected:
    // One TAB_0175 row (the participant change log) of this record: the field's number and its
    // value before the edit, of kind sTipo. Raises TErroBanco when the row cannot be written, so
    // that the save's unit of work leaves the record unchanged too.
    void Registra0175(const QString& sTipo, const QString& sAnterior, const QString& sNumCampo);
    bool deixa();

    TDMPrincipal& m_p;
    TCadastro m_cad;
    TCamposEndereco m_endereco;
};
