package orvanta.kit;

import io.apicurio.common.apps.config.DynamicConfigPropertyList;

import javax.enterprise.context.ApplicationScoped;
import javax.enterprise.inject.Produces;

// The registry's index of dynamic settings is made at build time by an extension
// that Maven Central lacks; the test kit changes no dynamic setting, so an empty
// index serves.
@ApplicationScoped
public class DynamicPropertiesProducer {
    @Produces
    @ApplicationScoped
    DynamicConfigPropertyList dynamicConfigPropertyList() {
        return new DynamicConfigPropertyList(new java.util.ArrayList<>());
    }
}
